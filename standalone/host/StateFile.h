// The application's state between runs: one file under the user's config
// folder, $XDG_CONFIG_HOME/<app>/state (or ~/.config/<app>/state), holding
// the core's state bytes. It is replaced only by a complete new file (written
// beside it, flushed to disk, then renamed over it), so a crash or a full
// disk leaves the previous state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace standalone {

// Empty when neither XDG_CONFIG_HOME nor HOME is set.
std::filesystem::path stateFilePath(const std::string& appName);

// Creates the folder as needed. False, with the reason in error, when the
// new file could not be written whole; the old one then stays.
bool saveStateFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error);

enum class StateRead { Missing, Read, Unreadable };
StateRead readStateFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes);

// Moves a state file the instrument refused aside (to "state.damaged"), so
// that the state saved at the end of this run does not destroy it. Answers
// the new name, or empty when it could not be moved.
std::filesystem::path keepDamagedStateFile(const std::filesystem::path& path);

}  // namespace standalone
