/*
 * Decides an editor's scale factor by trying, in order, the per-user settings file, the GDK_SCALE
 * variable and a desktop DPI callback, and falls back to 1. Every factor read from text goes
 * through parseFactor, which accepts only a whole, finite number within kMinimum to kMaximum.
 * Saving writes one complete "scale=" line to a temporary file beside the settings file, under a
 * process-wide mutex, and then replaces the settings file with it. Any failed step removes the
 * temporary file without touching the existing settings.
 */
#include "EditorScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "os/FileAccess.h"
#include "os/UserConfigFolder.h"

namespace editor_scale {
namespace {

constexpr const char* kScaleKey = "scale=";
// A settings file is a line or two; anything longer is not one.
constexpr uint64_t kMaxSettingsSize = 4096;

std::string environment(const char* name) {
    // An unset variable becomes an empty string, which parseFactor rejects.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Two editors of one process saving at the same moment would share the
// temporary name; one save at a time keeps them apart.
std::mutex& saveLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::string> readSmallFile(const std::string& path) {
    std::FILE* file = nullptr;
    uint64_t size = 0;
    // Anything that does not open as a regular file gives none.
    if (os::openRegularFileForReading(path, file, size) != os::ReadOpen::Opened) return std::nullopt;
    // A file over the limit gets a zero-length buffer and ok set to false, so nothing large is
    // allocated and the file is still closed.
    std::string bytes(size <= kMaxSettingsSize ? static_cast<size_t>(size) : 0, '\0');
    const bool ok = size <= kMaxSettingsSize && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<double> parseFactor(const std::string& text) {
    // Texts over 16 characters are refused before parsing, and strtod must use up the whole text.
    // So "1.5x" fails, "inf" and "nan" fail the finiteness test, and "0.5" falls below the
    // minimum.
    if (text.empty() || text.size() > 16) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < kMinimum || value > kMaximum) return std::nullopt;
    return value;
}

std::string settingsPathFor(const std::string& pluginPath) {
    const std::string folder = os::userConfigFolder(pluginPath);
    return folder.empty() ? "" : folder + "/settings";
}

std::optional<double> readSetting(const std::string& settingsPath) {
    if (settingsPath.empty()) return std::nullopt;
    const std::optional<std::string> bytes = readSmallFile(settingsPath);
    if (!bytes) return std::nullopt;
    std::string text = *bytes;
    // One trailing newline, as writeSetting writes it, is dropped; the rest must begin with
    // exactly "scale=", so "scale=1.5\n" gives 1.5 while "scale = 1.5" gives none.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.rfind(kScaleKey, 0) != 0) return std::nullopt;
    return parseFactor(text.substr(std::string(kScaleKey).size()));
}

bool writeSetting(const std::string& settingsPath, double factor) {
    // The range test is negated so that NaN is refused too.
    if (settingsPath.empty() || !(factor >= kMinimum && factor <= kMaximum)) return false;
    std::error_code error;
    // A failure to make the folder is not reported here; it surfaces when the temporary file
    // cannot be created.
    std::filesystem::create_directories(std::filesystem::path(settingsPath).parent_path(), error);
    char line[64];
    // %g writes 1.5 as "1.5" and 2 as "2", both of which parseFactor reads back.
    const int length = std::snprintf(line, sizeof line, "%s%g\n", kScaleKey, factor);
    std::lock_guard<std::mutex> guard(saveLock());
    const std::string temporary = settingsPath + ".saving";
    std::FILE* file = os::createOwnFile(temporary, false);
    if (!file) return false;
    bool written = std::fwrite(line, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    // fclose flushes what is left and reports a failed final write.
    written = (std::fclose(file) == 0) && written;
    // Only a missing or regular file is replaced; any other kind of entry at the path stays
    // untouched and the save fails.
    const os::FileKind kind = os::fileKindAt(settingsPath);
    const bool replaceable = kind == os::FileKind::Missing || kind == os::FileKind::Regular;
    if (written && replaceable && os::replaceFile(temporary, settingsPath)) return true;
    std::remove(temporary.c_str());
    return false;
}

std::optional<double> dpiFactor(double desktopDpi) {
    if (!(desktopDpi > 96.0)) return std::nullopt;
    // The ratio is rounded to quarter steps and then clamped. For example, 144 dpi gives 1.5 and
    // 120 gives 1.25, while 400 gives 4.25, which is clamped to 3. A value of 96 or less, or NaN,
    // gives none.
    const double quarters = std::round(desktopDpi / 96.0 * 4.0) / 4.0;
    return std::min(kMaximum, std::max(kMinimum, quarters));
}

double choose(const std::string& settingsPath, double (*desktopDpi)()) {
    if (const std::optional<double> chosen = readSetting(settingsPath)) return *chosen;
    if (const std::optional<double> gdk = parseFactor(environment("GDK_SCALE"))) return *gdk;
    // A null callback counts as 0, which gives none and so a factor of 1.
    return dpiFactor(desktopDpi ? desktopDpi() : 0).value_or(1.0);
}

}  // namespace editor_scale
