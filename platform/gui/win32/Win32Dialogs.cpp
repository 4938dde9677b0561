// Message boxes and file dialogs on Windows: the system's own. An off-screen
// frame has no user to ask, so it keeps the kit's in-frame dialogs, answered
// by the frame's modal handler as on Linux.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "CFrame.h"
#include "NativeDialogs.h"
#include "SystemModal.h"

namespace {

// Fixed-size request fields need not end in a zero; strnlen stops at the field's size.
std::string fixedString(const char* field, size_t capacity) { return std::string(field, strnlen(field, capacity)); }

// "Name (*.ext)\0*.ext\0 ... All files\0*.*\0\0", the filter GetOpenFileName reads.
std::string filterOf(const vst2::VstFileSelect& request, std::string& defaultExtension) {
    std::string filter;
    // A null fileTypes list gives just the All files pair.
    for (int32_t i = 0; request.fileTypes && i < request.nbFileTypes; ++i) {
        const vst2::VstFileType& type = request.fileTypes[i];
        std::string extension = fixedString(type.dosType, sizeof type.dosType);
        // A type without a DOS extension falls back to its Unix one; a type with neither is left
        // out.
        if (extension.empty()) extension = fixedString(type.unixType, sizeof type.unixType);
        if (extension.empty()) continue;
        // The first usable extension becomes the one a save dialog appends.
        if (defaultExtension.empty()) defaultExtension = extension;
        const std::string pattern = "*." + extension;
        // Example: a type named Preset with extension fxp adds "Preset (*.fxp)", a zero, "*.fxp"
        // and a zero.
        filter += fixedString(type.name, sizeof type.name) + " (" + pattern + ")";
        filter += '\0';
        filter += pattern;
        filter += '\0';
    }
    filter += "All files (*.*)";
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    return filter;  // c_str() adds the final terminator
}

}  // namespace

MessageBoxResult showMessageBox(CFrame* frame, const char* caption, const char* text, MessageBoxButtons buttons) {
    // Without a frame, or off screen, the kit's in-frame box answers instead.
    if (!frame || frame->isOffscreen()) return CMessageBox::run(frame, caption, text, buttons);
    const UINT style = MB_ICONINFORMATION | (buttons == MessageBoxButtons::ok ? MB_OK : MB_OKCANCEL);
    // The SystemModal lives until the function returns, so the release handoff comes after the box
    // has closed.
    SystemModal modal(*frame);
    const int answer = MessageBoxA(nullptr, text ? text : "", caption ? caption : "", style);
    // With OK alone, every answer counts as ok. With OK and Cancel, only IDOK does, and anything
    // else, a failed call included, is cancel.
    if (answer == IDOK || buttons == MessageBoxButtons::ok) return MessageBoxResult::ok;
    return MessageBoxResult::cancel;
}

std::string chooseFile(CFrame* frame, const vst2::VstFileSelect& request) {
    // An empty path means no file was chosen.
    if (!frame || frame->isOffscreen()) return {};
    std::string defaultExtension;
    const std::string filter = filterOf(request, defaultExtension);
    const std::string title = fixedString(request.title, sizeof request.title);
    // nMaxFile counts characters, which for this char buffer equals its byte size.
    char path[MAX_PATH * 4] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    // Modal to the host's window that holds the editor.
    dialog.hwndOwner = GetAncestor(static_cast<HWND>(frame->getSystemWindow()), GA_ROOT);
    dialog.lpstrFilter = filter.c_str();
    // Filter indices start at 1, so the first listed type is preselected.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    // A null or empty initial path lets the system choose the folder.
    dialog.lpstrInitialDir = request.initialPath && request.initialPath[0] ? request.initialPath : nullptr;
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    const bool saving = request.command == vst2::kVstFileSave;
    // The guard is made just before the dialog opens. It is destroyed only after the returned path
    // has been built.
    SystemModal modal(*frame);
    if (saving) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
        // Save dialogs ask before overwriting and add the default extension to a name without one.
        // Cancel or failure gives an empty string.
        return GetSaveFileNameA(&dialog) ? std::string(path) : std::string();
    }
    dialog.Flags |= OFN_FILEMUSTEXIST;
    return GetOpenFileNameA(&dialog) ? std::string(path) : std::string();
}
