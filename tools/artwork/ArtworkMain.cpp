// Draws the editor bitmaps of one synth at build time:
//   artwork-generator synth_a|synth_b OUTPUT_DIRECTORY
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Artwork.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "synth_a") != 0 && std::strcmp(argv[1], "synth_b") != 0)) {
        std::fprintf(stderr, "usage: artwork-generator synth_a|synth_b OUTPUT_DIRECTORY\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    const bool ok = std::strcmp(argv[1], "synth_a") == 0 ? drawSynthAArtwork(argv[2]) : drawSynthBArtwork(argv[2]);
    if (!ok) {
        std::fprintf(stderr, "artwork-generator: cannot write the bitmaps into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
