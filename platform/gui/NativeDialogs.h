// The message boxes and file dialogs of an editor, as its platform shows them:
// drawn by the kit inside the frame on Linux (KitDialogs.cpp), the system's own
// on Windows (win32/Win32Dialogs.cpp).
#pragma once

#include <string>

#include "CMessageBox.h"
#include "vst2/Vst2Abi.h"

class CFrame;

// Waits for the answer. Without a frame: OK for a notice, Cancel for a question.
MessageBoxResult showMessageBox(CFrame* frame, const char* caption, const char* text, MessageBoxButtons buttons);
// Answers the chosen path, empty when cancelled or when there is no frame.
std::string chooseFile(CFrame* frame, const vst2::VstFileSelect& request);
