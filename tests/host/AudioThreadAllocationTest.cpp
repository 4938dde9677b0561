// No allocation on the audio thread once the first block has run. This
// executable replaces the global allocation functions with counting ones; the
// plug-in library binds its operator new and malloc to them (they are exported
// from here), so everything the plug-in allocates is seen. A small host of its
// own drives the plug-in, so that the host side allocates nothing either.
// The sanitizer builds bring their own allocator, and there the test is skipped.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "HostTestSupport.h"
#include "vst2/Vst2Abi.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef COUNTING_ALLOCATOR
#define COUNTING_ALLOCATOR 1
#endif

namespace {

thread_local bool tCounting = false;
std::atomic<long> gNewCalls{0};
std::atomic<long> gMallocCalls{0};
// Set ALLOCATION_TRAP=1 to stop in the debugger at the first counted allocation.
const bool gTrap = std::getenv("ALLOCATION_TRAP") != nullptr;

[[maybe_unused]] void noteAllocation(std::atomic<long>& counter) {
    if (gTrap) std::raise(SIGTRAP);
    counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if COUNTING_ALLOCATOR
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

#define EXPORTED __attribute__((visibility("default")))
EXPORTED void* malloc(size_t size) {
    if (tCounting) noteAllocation(gMallocCalls);
    return __libc_malloc(size);
}
EXPORTED void* calloc(size_t count, size_t size) {
    if (tCounting) noteAllocation(gMallocCalls);
    return __libc_calloc(count, size);
}
EXPORTED void* realloc(void* p, size_t size) {
    if (tCounting) noteAllocation(gMallocCalls);
    return __libc_realloc(p, size);
}
EXPORTED void free(void* p) { __libc_free(p); }
}

namespace {
void* countedNew(size_t size, size_t alignment = 0) {
    if (tCounting) noteAllocation(gNewCalls);
    if (size == 0) size = 1;
    return alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size) : __libc_malloc(size);
}
void* throwingNew(size_t size, size_t alignment = 0) {
    void* p = countedNew(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

EXPORTED void* operator new(size_t size) { return throwingNew(size); }
EXPORTED void* operator new[](size_t size) { return throwingNew(size); }
EXPORTED void* operator new(size_t size, std::align_val_t a) { return throwingNew(size, static_cast<size_t>(a)); }
EXPORTED void* operator new[](size_t size, std::align_val_t a) { return throwingNew(size, static_cast<size_t>(a)); }
EXPORTED void* operator new(size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
EXPORTED void* operator new[](size_t size, const std::nothrow_t&) noexcept { return countedNew(size); }
EXPORTED void operator delete(void* p) noexcept { __libc_free(p); }
EXPORTED void operator delete[](void* p) noexcept { __libc_free(p); }
EXPORTED void operator delete(void* p, size_t) noexcept { __libc_free(p); }
EXPORTED void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
EXPORTED void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
EXPORTED void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
EXPORTED void operator delete(void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
EXPORTED void operator delete[](void* p, size_t, std::align_val_t) noexcept { __libc_free(p); }
#endif

namespace hosttest {
namespace {

// The least a host needs: a version and, for synth B's tempo, time information.
vst2::VstTimeInfo gTimeInfo{};

intptr_t miniHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    switch (opcode) {
        case vst2::audioMasterVersion: return 2400;
        case vst2::audioMasterGetTime: return reinterpret_cast<intptr_t>(&gTimeInfo);
        default: return 0;
    }
}

struct Counts {
    long news = 0, mallocs = 0;
};

// Counts what fn allocates on the calling thread.
template <typename Fn>
Counts counted(Fn fn) {
    long news = gNewCalls.load(), mallocs = gMallocCalls.load();
    tCounting = true;
    fn();
    tCounting = false;
    return {gNewCalls.load() - news, gMallocCalls.load() - mallocs};
}

// A MIDI event list made once, refilled without allocating.
struct EventList {
    static constexpr int kCapacity = 8;
    struct {
        int32_t numEvents;
        intptr_t reserved;
        vst2::VstEvent* events[kCapacity];
    } list{};
    vst2::VstMidiEvent midi[kCapacity]{};

    vst2::VstEvents* fill(std::initializer_list<uint32_t> messages) {
        list.numEvents = 0;
        for (uint32_t m : messages) {
            vst2::VstMidiEvent& e = midi[list.numEvents];
            e = {};
            e.type = vst2::kVstMidiType;
            e.byteSize = sizeof e;
            e.midiData[0] = static_cast<char>(m >> 16);
            e.midiData[1] = static_cast<char>((m >> 8) & 0x7F);
            e.midiData[2] = static_cast<char>(m & 0x7F);
            list.events[list.numEvents++] = reinterpret_cast<vst2::VstEvent*>(&e);
        }
        return reinterpret_cast<vst2::VstEvents*>(&list);
    }
};

class AudioThreadAllocation : public ::testing::TestWithParam<Synth> {
protected:
    void SetUp() override {
        if (!COUNTING_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator is in charge";
        gTimeInfo.sampleRate = 44100.0;
        gTimeInfo.tempo = 120.0;
        gTimeInfo.flags = vst2::kVstTempoValid | vst2::kVstPpqPosValid;
        library = dlopen(copyPlugin(GetParam(), folder.path()).c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library) << dlerror();
        entry = reinterpret_cast<vst2::EntryProc>(dlsym(library, "VSTPluginMain"));
        ASSERT_TRUE(entry);
    }
    void TearDown() override {
        if (effect) dispatch(vst2::effClose);
        if (library) dlclose(library);
    }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    void startPlugin() {
        effect = entry(miniHost);
        ASSERT_TRUE(effect);
        dispatch(vst2::effOpen);
        dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 44100.f);
        dispatch(vst2::effSetBlockSize, 0, kMaxBlock);
        dispatch(vst2::effMainsChanged, 0, 1);
        dispatch(vst2::effStartProcess);
    }

    void block(std::initializer_list<uint32_t> messages, int32_t frames) {
        if (messages.size() > 0) dispatch(vst2::effProcessEvents, 0, 0, events.fill(messages));
        float* outputs[2] = {left.data(), right.data()};
        effect->processReplacing(effect, nullptr, outputs, frames);
    }

    // Plays 3000 blocks of every size on an audio thread of its own after a
    // first block with notes: notes, controllers (all notes off, volume, pan,
    // modulation) and pitch bend, and with programChanges MIDI program changes
    // too. hostChanges: meanwhile another thread writes every parameter and
    // switches programs. Returns what the audio thread allocated.
    Counts play(bool programChanges, bool hostChanges) {
        block({0x903C64, 0x904064}, 256);
        std::atomic<bool> running{true};
        std::thread hostThread([&] {
            for (int i = 0; hostChanges && running.load(); ++i) {
                effect->setParameter(effect, i % effect->numParams, static_cast<float>(i % 11) / 10.f);
                if (i % 50 == 0) dispatch(vst2::effSetProgram, 0, (i / 50) % 4);
                std::this_thread::yield();
            }
        });
        Counts c{};
        std::thread audioThread([&] {
            c = counted([&] {
                const int32_t sizes[] = {1, 17, 64, 256, 300, 512, 1024};
                for (uint32_t i = 0; i < 3000; ++i) {
                    uint32_t note = 36 + (i * 7) % 48;
                    uint32_t program = programChanges ? 0xC00000u | ((i / 10) % 4) << 8 : 0xB00100u;
                    switch (i % 10) {
                        case 0: block({0x900000u | note << 8 | 100, 0x900000u | (note + 4) << 8 | 90}, 256); break;
                        case 3: block({0x800000u | note << 8, 0xB00100u | (i & 0x7F)}, 300); break;
                        case 5: block({0xE00000u | (i & 0x7F) << 8 | 64, program}, 64); break;
                        case 7: block({0xB07B00u, 0xB00740u, 0xB00A20u}, 1024); break;
                        default: block({}, sizes[i % 7]); break;
                    }
                }
            });
        });
        audioThread.join();
        running = false;
        hostThread.join();
        return c;
    }

    static constexpr int32_t kMaxBlock = 1024;
    ScratchFolder folder;
    void* library = nullptr;
    vst2::EntryProc entry = nullptr;
    vst2::AEffect* effect = nullptr;
    EventList events;
    std::vector<float> left = std::vector<float>(kMaxBlock), right = std::vector<float>(kMaxBlock);
};

// The counter itself: creating an instance allocates inside the library, with
// operator new (its objects) and with malloc.
TEST_P(AudioThreadAllocation, CountsWhatThePluginAllocates) {
    Counts c = counted([&] { startPlugin(); });
    EXPECT_GT(c.news, 0);
    if (GetParam() == Synth::A) {
        EXPECT_GT(c.mallocs, 0) << "opening the song recorder's files";
    }
}

// After the first block, playing allocates nothing on the audio thread.
TEST_P(AudioThreadAllocation, NothingWhileNotesAndControllersPlay) {
    startPlugin();
    Counts c = play(false, false);
    EXPECT_EQ(c.news, 0) << "operator new calls on the audio thread";
    EXPECT_EQ(c.mallocs, 0) << "malloc calls on the audio thread";
}

// Nor do program changes (from MIDI and from the host) and parameter writes
// that the audio thread applies at the start of its blocks.
TEST_P(AudioThreadAllocation, NothingWhenProgramsAndParametersChange) {
    startPlugin();
    Counts c = play(true, true);
    EXPECT_EQ(c.news, 0) << "operator new calls on the audio thread";
    EXPECT_EQ(c.mallocs, 0) << "malloc calls on the audio thread";
}

INSTANTIATE_TEST_SUITE_P(BothSynths, AudioThreadAllocation, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
}  // namespace hosttest
