/*
 * Builds the test editor's pictures in memory from flat colours and serves them as 24-bit BMP
 * bytes through findResource. makeAll paints each picture with filled and fillRows (knobStrip for
 * the film strip) and encodes each one once. findResource keeps those bytes in a function-local
 * static and builds, once, a second static table of EmbeddedResource entries pointing into them.
 * The bytes are never changed afterwards, so the pointers stay valid for the rest of the program.
 * An id that was not made gives nullptr.
 */
#include "TestArtwork.h"

#include <map>
#include <vector>

#include "BmpImage.h"
#include "Resources.h"

namespace test_artwork {

// Frame i has red = 20 * i, so the last frame, 9, has 180, which still fits in a byte.
CColor knobFrameColor(int32_t frame) { return MakeCColor(static_cast<uint8_t>(20 * frame), 60, 60); }

namespace {

// Packs the colour as 0xRRGGBB; alpha is dropped.
uint32_t rgb(const CColor& c) { return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue; }

BmpImage filled(int32_t width, int32_t height, const CColor& color) {
    BmpImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, rgb(color));
    return image;
}

// Paints the rows from top up to, but not including, bottom, across the full width.
void fillRows(BmpImage& image, int32_t top, int32_t bottom, const CColor& color) {
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = 0; x < image.width; ++x) image.pixels[static_cast<size_t>(y) * image.width + x] = rgb(color);
}

BmpImage knobStrip() {
    BmpImage image = filled(20, 200, kMagentaCColor);
    for (int32_t frame = 0; frame < 10; ++frame) {
        // Frame i fills rows 20 * i to 20 * i + 19, e.g. frame 3 fills rows 60 to 79. Its four
        // corner pixels are then set back to magenta.
        fillRows(image, frame * 20, frame * 20 + 20, knobFrameColor(frame));
        // Transparent corners, as round knobs have.
        for (int32_t y : {frame * 20, frame * 20 + 19})
            for (int32_t x : {0, 19}) image.pixels[static_cast<size_t>(y) * 20 + x] = rgb(kMagentaCColor);
    }
    return image;
}

std::map<int32_t, std::vector<uint8_t>> makeAll() {
    std::map<int32_t, std::vector<uint8_t>> all;
    all[kBackground] = encodeBmp24(filled(400, 300, kBackgroundColor));
    all[kKnobStrip] = encodeBmp24(knobStrip());
    all[kSliderBody] = encodeBmp24(filled(12, 100, MakeCColor(200, 200, 200)));
    all[kSliderHandle] = encodeBmp24(filled(12, 10, kHandleColor));
    // Rows 0-29 are red, 30-59 green and 60-89 blue, one 30-row block for each switch position.
    BmpImage switchImage = filled(16, 90, kSwitchColors[0]);
    fillRows(switchImage, 30, 60, kSwitchColors[1]);
    fillRows(switchImage, 60, 90, kSwitchColors[2]);
    all[kSwitch] = encodeBmp24(switchImage);
    BmpImage onOff = filled(16, 32, kOnOffOff);
    fillRows(onOff, 16, 32, kOnOffOn);
    all[kOnOff] = encodeBmp24(onOff);
    BmpImage kick = filled(20, 40, kGreyCColor);
    fillRows(kick, 20, 40, kWhiteCColor);
    all[kKick] = encodeBmp24(kick);
    return all;
}

}  // namespace

}  // namespace test_artwork

const EmbeddedResource* findResource(int32_t id) {
    // data is declared first, so its vectors exist before table takes pointers into them.
    static const auto data = test_artwork::makeAll();
    static std::map<int32_t, EmbeddedResource> table = [] {
        std::map<int32_t, EmbeddedResource> result;
        for (const auto& [key, bytes] : data) result[key] = {key, bytes.data(), bytes.size()};
        return result;
    }();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}
