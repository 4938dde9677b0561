// The kit's own PNG writer (used where there is no image library): what it
// writes must read back pixel for pixel through an independent reader (cairo).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <vector>

#include "PngWriter.h"

namespace {

// Pixels as the kit keeps them, with padding after each row and junk in the
// top byte, which the writer must ignore.
struct Picture {
    int32_t width, height, stride;
    std::vector<uint32_t> words;
    uint32_t at(int32_t x, int32_t y) const { return words[static_cast<size_t>(y) * (stride / 4) + x]; }
};

Picture makePicture(int32_t width, int32_t height) {
    Picture p{width, height, (width + 3) * 4, {}};
    p.words.resize(static_cast<size_t>(height) * (p.stride / 4));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            p.words[static_cast<size_t>(y) * (p.stride / 4) + x] =
                (uint32_t(x * 7 + y) & 0xff) << 24 | (uint32_t(x * 13) & 0xff) << 16 | (uint32_t(y * 5) & 0xff) << 8 |
                (uint32_t(x ^ y) & 0xff);
    return p;
}

}  // namespace

TEST(PngWriterTest, WrittenPicturesReadBackExactly) {
    // One small picture, and one whose data needs several stored deflate blocks.
    for (auto [width, height] : {std::pair{3, 2}, std::pair{300, 200}}) {
        const Picture picture = makePicture(width, height);
        const std::string path = "png_writer_" + std::to_string(width) + ".png";
        ASSERT_TRUE(writePng(path, reinterpret_cast<const uint8_t*>(picture.words.data()), width, height,
                             picture.stride));
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << width;
        ASSERT_EQ(cairo_image_surface_get_width(image), width);
        ASSERT_EQ(cairo_image_surface_get_height(image), height);
        const uint8_t* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        int wrong = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t read = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                if (read != (0xff000000u | (picture.at(x, y) & 0xffffffu))) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << width << " x " << height;
        cairo_surface_destroy(image);
        std::remove(path.c_str());
    }
}

TEST(PngWriterTest, RefusesEmptyPicturesAndUnwritablePaths) {
    const uint32_t pixel = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(&pixel);
    EXPECT_TRUE(encodePng(data, 0, 1, 4).empty());
    EXPECT_TRUE(encodePng(nullptr, 1, 1, 4).empty());
    EXPECT_FALSE(writePng("no/such/folder/x.png", data, 1, 1, 4));
}
