// Without the GUI kit the plug-ins have no editor to drive.
#include "EditorInput.h"

namespace fuzzhost {

void beginEditorInput(FuzzedDataProvider&) {}
void endEditorInput() {}
void driveEditor(vst2::AEffect*, FuzzedDataProvider&) {}

}  // namespace fuzzhost
