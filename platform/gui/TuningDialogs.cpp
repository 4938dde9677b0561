#include "TuningDialogs.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AEffGUIEditor.h"
#include "tuning/Scale.h"
#include "tuning/TuningFiles.h"
#include "vst2/Vst2Abi.h"

namespace {

constexpr const char* kCaption = "Tuning";
constexpr int32_t kPathSize = 4096;

// The path the user chose in a load dialog for files of one kind; none when
// the dialog was cancelled.
std::optional<std::string> chooseFile(AEffGUIEditor& editor, const char* title, const char* kind,
                                      const char* extension) {
    vst2::VstFileType type{};
    std::snprintf(type.name, sizeof type.name, "%s", kind);
    std::snprintf(type.macType, sizeof type.macType, "%s", extension);
    std::snprintf(type.dosType, sizeof type.dosType, "%s", extension);
    std::snprintf(type.unixType, sizeof type.unixType, "%s", extension);
    std::vector<char> path(kPathSize, 0);
    vst2::VstFileSelect select{};
    select.command = vst2::kVstFileLoad;
    select.type = vst2::kVstFileType;
    std::snprintf(select.title, sizeof select.title, "%s", title);
    select.nbFileTypes = 1;
    select.fileTypes = &type;
    select.returnPath = path.data();
    select.sizeReturnPath = kPathSize;
    std::optional<std::string> chosen;
    if (editor.openFileSelector(&select) && select.returnPath && select.returnPath[0] != 0)
        chosen = std::string(select.returnPath);
    editor.closeFileSelector(&select);
    return chosen;
}

void refuse(AEffGUIEditor& editor, const std::string& reason) {
    const std::string text = "The tuning was not loaded: " + reason + ". The tuning played stays.";
    editor.messageBox(kCaption, text.c_str(), MessageBoxButtons::ok);
}

}  // namespace

void loadTuningThroughDialogs(AEffGUIEditor& editor, plugin::TuningTarget& target) {
    const std::optional<std::string> scalePath = chooseFile(editor, "Load a Scala scale", "Scala scale", "scl");
    if (!scalePath) return;
    std::string error;
    tuning::TuningTexts texts;
    std::optional<std::string> scale = tuning::readTuningFile(*scalePath, error);
    if (!scale) return refuse(editor, error);
    // A scale that does not read is refused before the map is asked for.
    tuning::Reading<tuning::Scale> checked = tuning::readScale(*scale);
    if (!checked) {
        checked.error.source = "scale";
        return refuse(editor, checked.error.message());
    }
    texts.scale = std::move(*scale);

    if (editor.messageBox(kCaption, "Add a keyboard mapping (.kbm) to this scale?", MessageBoxButtons::okCancel) ==
        MessageBoxResult::ok) {
        const std::optional<std::string> mappingPath =
            chooseFile(editor, "Load a Scala keyboard mapping", "Scala keyboard mapping", "kbm");
        if (!mappingPath) return;
        std::optional<std::string> mapping = tuning::readTuningFile(*mappingPath, error);
        if (!mapping) return refuse(editor, error);
        texts.mapping = std::move(*mapping);
    }
    if (!target.setTuning(texts, error)) refuse(editor, error);
}
