/*
 * Implements the platform dialog calls by running the kit's own CMessageBox and CFileSelector
 * inside the frame.
 */
#include "CFileSelector.h"
#include "NativeDialogs.h"

MessageBoxResult showMessageBox(CFrame* frame, const char* caption, const char* text, MessageBoxButtons buttons) {
    return CMessageBox::run(frame, caption, text, buttons);
}

std::string chooseFile(CFrame* frame, const vst2::VstFileSelect& request) { return CFileSelector::run(frame, request); }
