// Removes the temporary WAV file when vst-render is interrupted or a plug-in
// crashes the process, so that no partial file is left behind.
#pragma once

#include <string>

namespace vstrender {

void installSignalCleanup();
// The file to remove if a fatal signal arrives; empty to forget it.
void setFileToRemoveOnSignal(const std::string& path);

}  // namespace vstrender
