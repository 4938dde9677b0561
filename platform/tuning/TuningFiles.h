// Tuning files on disk: a .scl or .kbm the user picks, and the per-user
// default tuning every new instance of a plug-in starts with,
// <user config folder>/tuning.scl and, when present, tuning.kbm (see
// os/UserConfigFolder.h). Host threads only: these read files.
#pragma once

#include <optional>
#include <string>

#include "tuning/KeyboardTuning.h"

namespace tuning {

// Larger files are refused; real scale files are a few kilobytes.
constexpr unsigned kMaxTuningFileBytes = 1u << 20;

// The whole text of a regular file of at most kMaxTuningFileBytes; empty,
// with the reason in error, when it cannot be read.
std::optional<std::string> readTuningFile(const std::string& path, std::string& error);

// The default tuning's texts in folder: none when there is no tuning.scl
// (error stays empty) or when a file is there but cannot be read (error
// says which and why). The texts are not checked here.
std::optional<TuningTexts> readDefaultTuning(const std::string& folder, std::string& error);

}  // namespace tuning
