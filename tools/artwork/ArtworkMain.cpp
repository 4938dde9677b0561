// Draws the editor bitmaps of one synth at build time:
//   artwork-generator synth_a|synth_b OUTPUT_DIRECTORY
// each at the editor's size (<id>.bmp) and at twice the pixels (2x/<id>.bmp).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Artwork.h"
#include "Canvas.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "synth_a") != 0 && std::strcmp(argv[1], "synth_b") != 0)) {
        std::fprintf(stderr, "usage: artwork-generator synth_a|synth_b OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[2];
    const std::string sharpDir = dir + "/2x";
    std::error_code error;
    std::filesystem::create_directories(sharpDir, error);
    auto draw = std::strcmp(argv[1], "synth_a") == 0 ? drawSynthAArtwork : drawSynthBArtwork;
    bool ok = draw(dir);
    Canvas::setPixelScale(2);
    ok = draw(sharpDir) && ok;
    if (!ok) {
        std::fprintf(stderr, "artwork-generator: cannot write the bitmaps into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
