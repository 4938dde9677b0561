/*
 * Keeps one instance's tuning texts and publishes the key table they give. set parses first and
 * then stores the texts and the table together; clear stores empty texts and the standard table;
 * loadDefault sends the default files through set.
 */
#include "tuning/InstanceTuning.h"

#include <cstdio>

#include "tuning/TuningFiles.h"

namespace tuning {

bool InstanceTuning::set(const TuningTexts& texts, std::string& error) {
    const Reading<KeyboardTuning> keys = readTuning(texts, keyboard_);
    if (!keys) {
        error = keys.error.message();
        return false;
    }
    // Parsing above runs without the lock; the lock makes the stored texts and the published table
    // change together when set and clear run at once.
    std::lock_guard<std::mutex> guard(textLock_);
    texts_ = texts;
    keys_.publish(*keys.value);
    return true;
}

void InstanceTuning::clear() {
    std::lock_guard<std::mutex> guard(textLock_);
    texts_ = {};
    keys_.publish(standardTuning());
}

TuningTexts InstanceTuning::texts() const {
    std::lock_guard<std::mutex> guard(textLock_);
    return texts_;
}

void InstanceTuning::loadDefault(const std::string& folder) {
    std::string error;
    const std::optional<TuningTexts> texts = readDefaultTuning(folder, error);
    if (texts && set(*texts, error)) return;
    // Printed only when a file or its texts failed; when there is no default, error stays empty
    // and nothing is printed.
    if (!error.empty()) std::fprintf(stderr, "default tuning in %s not used: %s\n", folder.c_str(), error.c_str());
}

}  // namespace tuning
