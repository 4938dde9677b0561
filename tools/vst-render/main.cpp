// vst-render: renders a Standard MIDI File through a VST 2 instrument into a
// WAV file. See VstRenderCommand.cpp and `vst-render --help`.
#include <cstdio>
#include <exception>
#include <iostream>

#include "ExitCode.h"
#include "VstRenderCommand.h"

int main(int argc, char** argv) {
    try {
        return vstrender::runVstRender(argc, argv, std::cout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vst-render: %s\n", e.what());
        return vstrender::kExitInternal;
    }
}
