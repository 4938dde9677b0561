// Told about the render's progress once per block.
#pragma once

#include <cstdint>

namespace vstrender {

class RenderProgress {
public:
    virtual ~RenderProgress() = default;
    virtual void update(int64_t framesDone, int64_t totalFrames) = 0;
    virtual void finish() {}
};

}  // namespace vstrender
