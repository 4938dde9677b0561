// Synth A through the built plug-in: the same song in host buffers of several
// sizes gives the same samples, bit for bit, as in 256-frame buffers. The host
// cuts a buffer where an event falls (and sends the event with the next call),
// so the events meet the plug-in at the same frames whatever the buffer size;
// between them come automation and a program change (the shell's all notes
// off).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

constexpr int32_t kFrames = 9000;

struct SongEvent {
    int32_t frame;
    vst2::VstMidiEvent midi{};
    const char* parameter = nullptr;  // instead of MIDI: this parameter to value
    float value = 0.f;
    int32_t program = -1;             // instead of MIDI: this program
};

SongEvent note(int32_t frame, int status, int key, int velocity) {
    return {frame, midiEvent(status, key, velocity)};
}
SongEvent automation(int32_t frame, const char* name, float value) {
    SongEvent e{frame};
    e.parameter = name;
    e.value = value;
    return e;
}
SongEvent programChange(int32_t frame, int32_t program) {
    SongEvent e{frame};
    e.program = program;
    return e;
}

std::vector<SongEvent> song() {
    return {note(0, 0x90, 60, 100),           note(0, 0x90, 67, 90),
            note(333, 0x90, 64, 110),         note(700, 0xE0, 0, 80),
            automation(901, "LPCutoff", 0.3f), note(1200, 0x80, 60, 0),
            note(1700, 0x91, 55, 100),        automation(2500, "RevWet", 0.8f),
            note(3001, 0xB1, 1, 90),          programChange(4100, 1),
            note(4150, 0x90, 62, 120),        note(6000, 0x80, 62, 0)};
}

// Unison, the filters and every effect on, in programs 0 and 1.
void busyPrograms(vst2::HostedPlugin& plugin) {
    for (int32_t program : {1, 0}) {
        plugin.setProgram(program);
        for (const char* name : {"CSOn", "PhasOn", "DistOn", "XDOn", "RevOn", "EQOn"})
            plugin.setParameter(plugin.findParameter(name), 1.f);
        plugin.setParameter(plugin.findParameter("UniS_Cnt"), 0.5f);
        plugin.setParameter(plugin.findParameter("UniS_Det"), 0.3f);
        plugin.setParameter(plugin.findParameter("O2:Wavef"), program == 0 ? 0.2f : 0.7f);
    }
}

std::vector<float> renderSong(int32_t hostBlock) {
    ScratchFolder folder;
    auto plugin = loadPlugin(copyPlugin(Synth::A, folder.path()));
    plugin->start(44100.0, std::max(hostBlock, 256));
    busyPrograms(*plugin);
    const std::vector<SongEvent> events = song();
    std::vector<float> left, right;
    size_t next = 0;
    for (int32_t done = 0; done < kFrames;) {
        std::vector<vst2::VstMidiEvent> midi;
        for (; next < events.size() && events[next].frame == done; ++next) {
            const SongEvent& e = events[next];
            if (e.parameter) plugin->setParameter(plugin->findParameter(e.parameter), e.value);
            else if (e.program >= 0) plugin->setProgram(e.program);
            else midi.push_back(e.midi);
        }
        if (!midi.empty()) plugin->sendEvents(midi);
        int32_t n = std::min(hostBlock, kFrames - done);
        if (next < events.size()) n = std::min(n, events[next].frame - done);
        render(*plugin, n, n, left, right);
        done += n;
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

TEST(SynthAHostBlockSize, EveryBufferSizeRendersTheSameSamples) {
    const std::vector<float> reference = renderSong(256);
    ASSERT_GT(peak(reference), 0.05f);
    // The note after the program change sounds.
    ASSERT_GT(peak(std::vector<float>(reference.begin() + 4200, reference.begin() + kFrames)), 0.05f);
    for (int32_t hostBlock : {1, 7, 32, 100, 512}) {
        const std::vector<float> out = renderSong(hostBlock);
        ASSERT_EQ(out.size(), reference.size());
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], reference[i]) << "buffer " << hostBlock << ", sample " << i;
    }
}

}  // namespace
}  // namespace hosttest
