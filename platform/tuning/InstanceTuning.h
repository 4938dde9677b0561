// One plug-in instance's tuning as its core keeps it: the texts of the
// scale and keyboard map it plays (for the instance's state and the
// editor), and the key table they give, handed to the audio thread, which
// picks it up between blocks. Without a tuning the instance plays its
// standard keyboard and the texts are empty.
//
// Threads: set, clear, texts and loadDefault on host threads and the editor
// (they parse, allocate and read files); take on the audio thread only,
// without lock or allocation.
#pragma once

#include <mutex>
#include <string>

#include "plugin/LatestValue.h"
#include "tuning/KeyboardTuning.h"

namespace tuning {

class InstanceTuning {
public:
    explicit InstanceTuning(const StandardKeyboard& keyboard) : keyboard_(keyboard) {}

    // Plays the texts from the audio thread's next take. False when they are
    // not a tuning: the current one stays and error says why ("scale, line
    // 3: ...").
    bool set(const TuningTexts& texts, std::string& error);
    // Back to the standard keyboard.
    void clear();
    // What set was given last (empty after clear).
    TuningTexts texts() const;
    // The user's default tuning from folder (see TuningFiles.h), when there is
    // one. A default that cannot be read or is not a tuning leaves the
    // standard keyboard and puts one line on stderr: no user is there to
    // see a message when a host creates an instance.
    void loadDefault(const std::string& folder);

    // Audio thread: the key table set since the last call, or null.
    const KeyboardTuning* take() { return keys_.take(); }

private:
    StandardKeyboard keyboard_;
    mutable std::mutex textLock_;  // host threads only
    TuningTexts texts_;
    plugin::LatestValue<KeyboardTuning> keys_;
};

}  // namespace tuning
