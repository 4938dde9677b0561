// How large an editor's window is drawn: its device pixels per kit pixel.
// The user's choice is remembered per user in a small settings file,
// $XDG_CONFIG_HOME/<plug-in file stem>/settings (~/.config when the variable
// is unset), holding one line "scale=1.5". Without it (or with a damaged one)
// the desktop decides: GDK_SCALE, then the X resource Xft.dpi / 96; else 1.
#pragma once

#include <optional>
#include <string>

namespace editor_scale {

inline constexpr double kMinimum = 1.0;
inline constexpr double kMaximum = 3.0;

// A factor written as text ("2", "1.5"), when it is a number within the range.
std::optional<double> parseFactor(const std::string& text);

// The settings file of the plug-in whose file is at pluginPath; empty when
// neither XDG_CONFIG_HOME nor HOME names a folder.
std::string settingsPathFor(const std::string& pluginPath);
// The factor in a settings file; none when the file is missing or damaged.
std::optional<double> readSetting(const std::string& settingsPath);
// Replaces the settings file by a complete new one (its folder is made).
bool writeSetting(const std::string& settingsPath, double factor);

// The factor of a desktop text resolution in dots per inch (0 when unknown):
// over 96, in quarter steps; none when it says no more than 1.
std::optional<double> dpiFactor(double desktopDpi);

// The settings file, else GDK_SCALE, else the desktop's text resolution
// (desktopDpi is asked only when needed), else 1.
double choose(const std::string& settingsPath, double (*desktopDpi)());

}  // namespace editor_scale
