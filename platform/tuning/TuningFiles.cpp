/*
 * Reads tuning files whole into memory and assembles the default tuning's texts from a folder.
 * readTuningFile reads only what the OS layer reports as a regular file that it opened. It refuses
 * anything over the size limit before allocating, and it closes the file on every path once it is
 * open. readDefaultTuning uses it for tuning.scl and, when present, tuning.kbm.
 */
#include "tuning/TuningFiles.h"

#include <cstdio>

#include "os/FileAccess.h"

namespace tuning {

std::optional<std::string> readTuningFile(const std::string& path, std::string& error) {
    std::FILE* file = nullptr;
    uint64_t size = 0;
    switch (os::openRegularFileForReading(path, file, size)) {
        case os::ReadOpen::Missing: error = path + ": no such file"; return std::nullopt;
        case os::ReadOpen::Unusable: error = path + ": not a readable file"; return std::nullopt;
        case os::ReadOpen::Opened: break;
    }
    if (size > kMaxTuningFileBytes) {
        std::fclose(file);
        error = path + ": larger than a tuning file can be";
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    // A short read counts as a failure, so a file that shrank after its size was taken is not
    // returned cut off.
    if (read != text.size()) {
        error = path + ": could not be read";
        return std::nullopt;
    }
    return text;
}

std::optional<TuningTexts> readDefaultTuning(const std::string& folder, std::string& error) {
    // Cleared first, so an empty error after a null result simply means there is no default
    // tuning.
    error.clear();
    if (folder.empty()) return std::nullopt;
    const std::string scalePath = folder + "/tuning.scl";
    const std::string mappingPath = folder + "/tuning.kbm";
    // A missing scale file means no default even when a tuning.kbm is there.
    if (os::fileKindAt(scalePath) == os::FileKind::Missing) return std::nullopt;
    TuningTexts texts;
    std::optional<std::string> scale = readTuningFile(scalePath, error);
    if (!scale) return std::nullopt;
    texts.scale = std::move(*scale);
    if (os::fileKindAt(mappingPath) != os::FileKind::Missing) {
        std::optional<std::string> mapping = readTuningFile(mappingPath, error);
        // A map that is present but cannot be read spoils the whole default, rather than letting
        // the scale play alone.
        if (!mapping) return std::nullopt;
        texts.mapping = std::move(*mapping);
    }
    return texts;
}

}  // namespace tuning
