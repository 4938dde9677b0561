// Bitmaps embedded in the plug-in library. Every library that uses the kit
// defines findResource() once, in the source that embed_resources() (see
// EmbedResources.cmake) generates from its artwork, so that two plug-ins each
// find their own pictures.
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedResource {
    int32_t id;
    const uint8_t* data;
    size_t size;
};

// The same picture drawn at twice the resolution, where the artwork has one,
// lies under its id plus this.
constexpr int32_t kDoubleResolutionResourceOffset = 1 << 20;

// The resource with this id, or null when the library has none.
const EmbeddedResource* findResource(int32_t id);
