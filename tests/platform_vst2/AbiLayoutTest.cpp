// The record layout hosts and plug-ins agree on, checked on our definitions and
// on the record a real plug-in library hands out.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "TestPluginPath.h"
#include "vst2/Vst2Abi.h"
#include "vst2/host/HostedPlugin.h"

using namespace vst2;

// The expected numbers are those of a 64-bit build, where each pointer takes eight bytes. That is
// why dispatcher sits at 8, right after the 4-byte field at offset 0.
TEST(AbiLayout, RecordsMatchTheBinaryInterface) {
    struct Field {
        const char* name;
        size_t actual;
        size_t expected;
    };
    const Field fields[] = {
        {"sizeof AEffect", sizeof(AEffect), 192},
        {"AEffect.dispatcher", offsetof(AEffect, dispatcher), 8},
        {"AEffect.numPrograms", offsetof(AEffect, numPrograms), 40},
        {"AEffect.flags", offsetof(AEffect, flags), 56},
        {"AEffect.reserved1", offsetof(AEffect, reserved1), 64},
        {"AEffect.initialDelay", offsetof(AEffect, initialDelay), 80},
        {"AEffect.object", offsetof(AEffect, object), 96},
        {"AEffect.user", offsetof(AEffect, user), 104},
        {"AEffect.uniqueID", offsetof(AEffect, uniqueID), 112},
        {"AEffect.processReplacing", offsetof(AEffect, processReplacing), 120},
        {"AEffect.processDoubleReplacing", offsetof(AEffect, processDoubleReplacing), 128},
        {"sizeof VstMidiEvent", sizeof(VstMidiEvent), 32},
        {"VstMidiEvent.deltaFrames", offsetof(VstMidiEvent, deltaFrames), 8},
        {"VstMidiEvent.midiData", offsetof(VstMidiEvent, midiData), 24},
        {"sizeof VstEvent", sizeof(VstEvent), 32},
        {"VstEvents.events", offsetof(VstEvents, events), 16},
        {"sizeof VstTimeInfo", sizeof(VstTimeInfo), 88},
        {"VstTimeInfo.tempo", offsetof(VstTimeInfo, tempo), 32},
        {"VstTimeInfo.timeSigNumerator", offsetof(VstTimeInfo, timeSigNumerator), 64},
        {"VstTimeInfo.flags", offsetof(VstTimeInfo, flags), 84},
        {"sizeof VstPinProperties", sizeof(VstPinProperties), 128},
        {"sizeof MidiProgramName", sizeof(MidiProgramName), 80},
        {"sizeof ERect", sizeof(ERect), 8},
        {"VstFileSelect.fileTypes", offsetof(VstFileSelect, fileTypes), 16},
        {"VstFileSelect.title", offsetof(VstFileSelect, title), 24},
    };
    // EXPECT rather than ASSERT, so one run names every field that moved, not only the first.
    for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
}

// Reads the record a loaded library hands out at raw byte offsets, not through the struct's
// fields. That way, a record the library lays out differently from these definitions shows up
// here.
TEST(AbiLayout, PluginRecordReadsRightAtRawOffsets) {
    auto plugin = HostedPlugin::load(testPluginPath());
    ASSERT_TRUE(plugin);
    const auto* bytes = reinterpret_cast<const unsigned char*>(plugin->effect());
    // memcpy reads each value from the byte pointer without an unaligned or type-punned access.
    auto int32At = [&](size_t offset) {
        int32_t v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    };
    auto pointerAt = [&](size_t offset) {
        void* p;
        std::memcpy(&p, bytes + offset, sizeof p);
        return p;
    };
    EXPECT_EQ(int32At(0), 0x56737450);         // 'VstP'
    EXPECT_EQ(int32At(40), 3);                 // programs
    EXPECT_EQ(int32At(44), 4);                 // parameters
    EXPECT_EQ(int32At(48), 0);                 // inputs
    EXPECT_EQ(int32At(52), 2);                 // outputs
    // The flags word at 56 is tested bit by bit, so other flags the plug-in sets do not matter.
    EXPECT_TRUE(int32At(56) & kFlagIsSynth);
    EXPECT_TRUE(int32At(56) & kFlagCanReplacing);
    // uniqueID at 112 holds the plug-in's four-character code.
    EXPECT_EQ(int32At(112), fourCharCode("TsT1"));
    EXPECT_NE(pointerAt(120), nullptr);        // processReplacing
    EXPECT_EQ(pointerAt(104), nullptr);        // user is the host's, untouched
    EXPECT_NE(pointerAt(96), nullptr);         // the instance lives in object
}
