// At the end of the test program the font caches are released, so that the
// leak checker of sanitizer builds sees only what the tests themselves leave.
#include <gtest/gtest.h>

#include "FontCaches.h"

namespace {

class FontCacheRelease : public ::testing::Environment {
public:
    void TearDown() override { releaseFontCaches(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

}  // namespace
