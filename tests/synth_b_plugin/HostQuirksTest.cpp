// What real hosts do that the plain test host does not: run the audio thread
// with flush-to-zero and denormals-are-zero set, hand over a missing output
// buffer, and pass program names without room for a terminator.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "CorvelHost.h"

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#define HAS_MXCSR 1
#endif

namespace synth_b::test {
namespace {

#ifdef HAS_MXCSR
// Sets FTZ and DAZ on the calling thread, as many hosts do on their audio
// thread, and puts the previous mode back afterwards.
class FlushToZeroMode {
public:
    FlushToZeroMode() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero); }
    ~FlushToZeroMode() { _mm_setcsr(saved_); }
    FlushToZeroMode(const FlushToZeroMode&) = delete;
    FlushToZeroMode& operator=(const FlushToZeroMode&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned saved_;
};

// After the last note's release and the reverb's tail the instrument must go
// idle: the graph stops and the host gets exact zeros. Under flush-to-zero
// the filters settle on tiny normal values instead of denormals, which the
// units' own flushing never sees.
TEST(CorvelHostQuirks, GoesIdleAfterTheTailUnderFlushToZero) {
    const FlushToZeroMode mode;
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->setParameter(kReverbWetParam, 0.5f);
    plugin->setParameter(kChorusIIParam, 1.0f);
    plugin->sendEvents({noteOn(48), noteOn(60), noteOn(67)});
    render(*plugin, seconds(0.3));
    plugin->sendEvents({noteOff(48), noteOff(60), noteOff(67)});

    const int32_t block = 1024;
    const int64_t longestTail = seconds(30.0) / block;
    int64_t blocks = 0;
    while (blocks < longestTail && !render(*plugin, block, block).allZero()) ++blocks;
    ASSERT_LT(blocks, longestTail) << "still not silent 30 s after the release";
    EXPECT_TRUE(render(*plugin, seconds(1.0), block).allZero());
}
#endif

// A host may hand over a missing buffer for either channel: nothing is
// written there, the call returns, and the instance keeps playing.
TEST(CorvelHostQuirks, MissingOutputBufferIsIgnored) {
    auto plugin = startCorvel();
    ASSERT_TRUE(plugin);
    plugin->sendEvents({noteOn(60)});
    std::vector<float> buffer(256, 0.5f);
    for (int missing : {0, 1}) {
        float* outputs[2] = {buffer.data(), buffer.data()};
        outputs[missing] = nullptr;
        plugin->processReplacing(outputs, 256);
    }
    EXPECT_GT(render(*plugin, 4096).peak(), 1e-3f);
}

// A name of exactly 24 characters with no terminator, placed at the very end
// of a readable page: reading one byte beyond the host's limit faults.
class NameAtPageEnd {
public:
    explicit NameAtPageEnd(const char* text) {
        pageSize_ = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        void* pages = ::mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return;
        pages_ = static_cast<char*>(pages);
        ::mprotect(pages_ + pageSize_, pageSize_, PROT_NONE);
        name_ = pages_ + pageSize_ - vst2::kMaxProgNameLen;
        std::memcpy(name_, text, vst2::kMaxProgNameLen);
    }
    ~NameAtPageEnd() {
        if (pages_) ::munmap(pages_, 2 * pageSize_);
    }
    NameAtPageEnd(const NameAtPageEnd&) = delete;
    NameAtPageEnd& operator=(const NameAtPageEnd&) = delete;
    char* name() const { return name_; }

private:
    size_t pageSize_ = 0;
    char* pages_ = nullptr;
    char* name_ = nullptr;
};

TEST(CorvelHostQuirks, ProgramNameIsReadUpToTheHostLimit) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    const NameAtPageEnd buffer("Twenty-four characters!!");
    ASSERT_TRUE(buffer.name());
    plugin->dispatch(vst2::effSetProgramName, 0, 0, buffer.name());
    EXPECT_EQ(plugin->programName(0), "Twenty-four characters!!");
}

}  // namespace
}  // namespace synth_b::test
