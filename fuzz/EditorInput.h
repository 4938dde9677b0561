// What a user does with an open editor, decoded from fuzz input: presses,
// drags and releases of any button with any modifiers at points mostly inside
// the frame, wheel turns and keys, and the same inside the modal dialogs those
// may open. Kept apart from the host calls because it reaches into the GUI
// kit, which a build without editors does not have.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "vst2/Vst2Abi.h"

namespace fuzzhost {

// Lets modal dialogs opened during this input take their input from it too.
void beginEditorInput(FuzzedDataProvider& in);
void endEditorInput();

// One gesture on the effect's editor if it is open; nothing otherwise.
void driveEditor(vst2::AEffect* effect, FuzzedDataProvider& in);

}  // namespace fuzzhost
