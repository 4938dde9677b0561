// A tiny instrument used to check both sides of our VST 2 layer. It makes its
// input visible in its output: every note-on puts an impulse of 1 into the left
// channel and note / 127 into the right channel at the event's deltaFrames, so a
// test can see where each event landed without any back channel.
#include <cstdio>
#include <cstring>

#include "vst2/AudioEffectX.h"
#include "vst2/PluginEntry.h"

namespace {

constexpr int32_t kPrograms = 3;
constexpr int32_t kParams = 4;
constexpr const char* kParamNames[kParams] = {"Gain", "Pan", "Cutoff", "Gain"};
constexpr const char* kParamLabels[kParams] = {"dB", "", "Hz", "dB"};
constexpr const char* kProgramNames[kPrograms] = {"Init", "Bright", "Dark"};
// Past this many queued events in one block, further MIDI events are still counted in eventCount
// but are not rendered.
constexpr int32_t kMaxPending = 512;

// effVendorSpecific index asking how many MIDI events arrived so far.
constexpr int32_t kQueryEventCount = 0x7e57;

// Events queued by processEvents are turned into impulses by the next process or processReplacing
// call, which then empties the queue, so an event is heard only in the block after it arrives.
class TestPlugin : public vst2::AudioEffectX {
public:
    // Zero inputs and two outputs match render, which writes exactly outputs[0] and outputs[1];
    // each program name is copied into its 25-byte slot in names.
    explicit TestPlugin(vst2::HostCallback host) : AudioEffectX(host, kPrograms, kParams) {
        setNumInputs(0);
        setNumOutputs(2);
        canProcessReplacing();
        isSynth();
        setUniqueID(vst2::fourCharCode("TsT1"));
        for (int32_t p = 0; p < kPrograms; ++p) std::strcpy(names[p], kProgramNames[p]);
    }

    // Out-of-range program numbers are ignored, so curProgram always stays a valid row of names.
    void setProgram(int32_t program) override {
        if (program >= 0 && program < kPrograms) curProgram = program;
    }
    // A limit of 24 matches the 25-byte rows of names, one byte being left for the terminator.
    void setProgramName(char* name) override { vst2::copyString(names[curProgram], name, 24); }
    void getProgramName(char* name) override { vst2::copyString(name, names[curProgram], 24); }
    bool getProgramNameIndexed(int32_t, int32_t index, char* text) override {
        if (index < 0 || index >= kPrograms) return false;
        vst2::copyString(text, names[index], 24);
        return true;
    }
    // index is not checked here, so the host must keep it below kParams.
    void setParameter(int32_t index, float value) override { params[index] = value; }
    float getParameter(int32_t index) override { return params[index]; }
    void getParameterName(int32_t index, char* text) override { vst2::copyString(text, kParamNames[index], 8); }
    void getParameterLabel(int32_t index, char* text) override { vst2::copyString(text, kParamLabels[index], 8); }
    // The stored value is shown through float2string, limited to 8 characters.
    void getParameterDisplay(int32_t index, char* text) override { float2string(params[index], text, 8); }

    bool getEffectName(char* text) override { vst2::copyString(text, "TestSynth", 32); return true; }
    bool getVendorString(char* text) override { vst2::copyString(text, "Synth Team Tests", 64); return true; }
    bool getProductString(char* text) override { vst2::copyString(text, "Test Plugin", 64); return true; }
    int32_t getVendorVersion() override { return 1234; }
    // Answers 1 for the two event capabilities and -1 for any other query.
    int32_t canDo(char* text) override {
        if (!std::strcmp(text, "receiveVstEvents") || !std::strcmp(text, "receiveVstMidiEvent")) return 1;
        return -1;
    }
    // Asks the host for events on every resume.
    void resume() override { wantEvents(1); }

    // Null entries and non-MIDI events are skipped; the return value is 1 whatever the list held,
    // including an empty one.
    int32_t processEvents(vst2::VstEvents* events) override {
        for (int32_t i = 0; i < events->numEvents; ++i) {
            vst2::VstEvent* e = vst2::eventsOf(events)[i];
            if (!e || e->type != vst2::kVstMidiType) continue;
            ++eventCount;
            if (pendingCount < kMaxPending) pending[pendingCount++] = *reinterpret_cast<vst2::VstMidiEvent*>(e);
        }
        return 1;
    }

    // Clears both outputs before adding impulses, whereas process adds onto what the host already
    // put there; HostSide checks exactly this difference.
    void processReplacing(float**, float** outputs, int32_t frames) override {
        for (int32_t c = 0; c < 2; ++c) std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(frames));
        render(outputs, frames);
    }
    void process(float**, float** outputs, int32_t frames) override { render(outputs, frames); }

    // The vendor-specific query returns every MIDI event counted since construction, including
    // ones dropped past kMaxPending; any other opcode goes to the base dispatcher.
    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override {
        if (opcode == vst2::effVendorSpecific && index == kQueryEventCount) return eventCount;
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }

private:
    // Only note-ons with nonzero velocity on any channel sound; deltaFrames is clamped into the
    // block, so with frames 64 an event at 70 lands on 63 and one at -2 on 0, and events on the
    // same frame add up.
    void render(float** outputs, int32_t frames) {
        for (int32_t i = 0; i < pendingCount; ++i) {
            const vst2::VstMidiEvent& e = pending[i];
            unsigned status = static_cast<unsigned char>(e.midiData[0]);
            // Masking to 7 bits keeps the right-channel value within 0..1, note 127 giving exactly
            // 1.
            unsigned note = static_cast<unsigned char>(e.midiData[1]) & 0x7f;
            unsigned velocity = static_cast<unsigned char>(e.midiData[2]);
            if ((status & 0xf0) != 0x90 || velocity == 0) continue;
            int32_t at = e.deltaFrames < 0 ? 0 : (e.deltaFrames >= frames ? frames - 1 : e.deltaFrames);
            outputs[0][at] += 1.f;
            outputs[1][at] += static_cast<float>(note) / 127.f;
        }
        // Emptying the queue here stops an event from sounding again in a later block.
        pendingCount = 0;
    }

    char names[kPrograms][25] = {};
    // Starting values returned by getParameter before any setParameter.
    float params[kParams] = {0.5f, 0.f, 1.f, 0.25f};
    vst2::VstMidiEvent pending[kMaxPending] = {};
    int32_t pendingCount = 0;
    int32_t eventCount = 0;
};

// The plug-in is created on the heap; the entry macro below receives this factory.
vst2::AudioEffect* createTestPlugin(vst2::HostCallback host) { return new TestPlugin(host); }

}  // namespace

// HostSide expects the built library to export exactly VSTPluginMain and main.
VST2_PLUGIN_ENTRY(createTestPlugin)
