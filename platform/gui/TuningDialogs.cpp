/*
 * Runs the modal dialogs that load a tuning. loadTuningThroughDialogs asks for a scale file and
 * checks that it parses. It may then ask for a mapping file, starting in the scale's folder, and
 * finally hands both texts to the target. Every read or load failure goes through refuse, which
 * explains it in a message box. chooseTuningFile wraps the host's file selector, and the read
 * helpers fill the TuningTexts fields in place.
 */
#include "TuningDialogs.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AEffGUIEditor.h"
#include "tuning/Scale.h"
#include "tuning/TuningFiles.h"
#include "vst2/Vst2Abi.h"

namespace {

constexpr const char* kCaption = "Tuning";
// The size of the buffer handed to the host for the chosen path.
constexpr int32_t kPathSize = 4096;

// The texts for one kind of file dialog. extension fills every platform's type field.
struct TuningFileKind {
    const char* title;
    const char* name;
    const char* extension;
};
constexpr TuningFileKind kScaleFile{"Load a Scala scale", "Scala scale", "scl"};
constexpr TuningFileKind kMappingFile{"Load a Scala keyboard mapping", "Scala keyboard mapping", "kbm"};

// The path the user chose in a load dialog that starts in startFolder (empty:
// the dialog's own choice); none when the dialog was cancelled.
std::optional<std::string> chooseTuningFile(AEffGUIEditor& editor, const TuningFileKind& kind,
                                            std::string startFolder) {
    vst2::VstFileType type{};
    // snprintf copies into the fixed-size fields and truncates a longer text rather than
    // overrunning.
    std::snprintf(type.name, sizeof type.name, "%s", kind.name);
    std::snprintf(type.macType, sizeof type.macType, "%s", kind.extension);
    std::snprintf(type.dosType, sizeof type.dosType, "%s", kind.extension);
    std::snprintf(type.unixType, sizeof type.unixType, "%s", kind.extension);
    // The buffer is zero-filled, so a buffer the host leaves untouched reads as an empty path and
    // counts as cancelled.
    std::vector<char> path(kPathSize, 0);
    vst2::VstFileSelect select{};
    select.command = vst2::kVstFileLoad;
    select.type = vst2::kVstFileType;
    std::snprintf(select.title, sizeof select.title, "%s", kind.title);
    select.nbFileTypes = 1;
    select.fileTypes = &type;
    // startFolder is taken by value, so this pointer stays valid for the whole call. An empty
    // folder is passed as null.
    select.initialPath = startFolder.empty() ? nullptr : startFolder.data();
    select.returnPath = path.data();
    select.sizeReturnPath = kPathSize;
    std::optional<std::string> chosen;
    if (editor.openFileSelector(&select) && select.returnPath && select.returnPath[0] != 0)
        chosen = std::string(select.returnPath);
    // The selector is closed on every path, cancel included, after the chosen string has been
    // copied out.
    editor.closeFileSelector(&select);
    return chosen;
}

// The scale file's text, checked, so that a file that is no scale is refused
// before the user is asked for a map.
bool readScaleFile(const std::string& path, std::string& text, std::string& error) {
    std::optional<std::string> read = tuning::readTuningFile(path, error);
    if (!read) return false;
    // The parse only checks the file. The parsed scale is dropped and the raw text is kept for
    // setTuning.
    tuning::Reading<tuning::Scale> scale = tuning::readScale(*read);
    if (!scale) {
        // Tags the error as coming from the scale before it is turned into a message.
        scale.error.source = "scale";
        error = scale.error.message();
        return false;
    }
    text = std::move(*read);
    return true;
}

// Only reads the file. A mapping's content is not checked here, so a bad mapping can only be
// refused by setTuning.
bool readMappingFile(const std::string& path, std::string& text, std::string& error) {
    std::optional<std::string> read = tuning::readTuningFile(path, error);
    if (read) text = std::move(*read);
    return read.has_value();
}

bool userWantsAMapping(AEffGUIEditor& editor) {
    // Any answer but OK means the scale is loaded alone, with an empty mapping text.
    return editor.messageBox(kCaption, "Add a keyboard mapping (.kbm) to this scale?", MessageBoxButtons::okCancel) ==
           MessageBoxResult::ok;
}

void refuse(AEffGUIEditor& editor, const std::string& reason) {
    const std::string text = "The tuning was not loaded: " + reason + ". The tuning played stays.";
    editor.messageBox(kCaption, text.c_str(), MessageBoxButtons::ok);
}

}  // namespace

void loadTuningThroughDialogs(AEffGUIEditor& editor, plugin::TuningTarget& target) {
    const std::optional<std::string> scalePath = chooseTuningFile(editor, kScaleFile, "");
    if (!scalePath) return;
    tuning::TuningTexts texts;
    std::string error;
    // refuse returns void, so return refuse(...) reports the error and ends the function in one
    // statement.
    if (!readScaleFile(*scalePath, texts.scale, error)) return refuse(editor, error);
    if (userWantsAMapping(editor)) {
        // Maps usually lie beside their scales.
        const std::string scaleFolder = std::filesystem::path(*scalePath).parent_path().string();
        const std::optional<std::string> mappingPath = chooseTuningFile(editor, kMappingFile, scaleFolder);
        // Cancelling the mapping dialog abandons the scale as well, so nothing reaches the target.
        if (!mappingPath) return;
        if (!readMappingFile(*mappingPath, texts.mapping, error)) return refuse(editor, error);
    }
    // setTuning has the last word. Its error is reported through the same message as a read error.
    if (!target.setTuning(texts, error)) refuse(editor, error);
}
