// Synth A as a VST 2 instrument: 128 programs of 249 parameters, two outputs
// and no inputs. A thin shell: it states the plug-in's identity, pins and
// capabilities and translates the host's calls into calls of the instrument
// core (synth_a/core/MarloxCore.h), which does the work. The bank file lies
// in the plug-in file's folder.
//
// Threads are the core's: processEvents and process/processReplacing run on
// the host's audio thread, everything else on the host's other threads.
// Between resume and suspend the core queues program and sample-rate changes
// for the audio thread.
#pragma once

#include <cstdint>

#include "synth_a/core/MarloxCore.h"
#include "synth_a/plugin/PlainEditorHost.h"
#include "vst2/AudioEffectX.h"

namespace synth_a {

class MarloxVST : public vst2::AudioEffectX {
public:
    static constexpr int32_t kMidiChannels = 16;

    explicit MarloxVST(vst2::HostCallback host);
    ~MarloxVST() override;

    // Programs.
    void setProgram(int32_t program) override { core_.selectProgram(program); }
    int32_t getProgram() override { return core_.currentProgram(); }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool copyProgram(int32_t) override { return false; }

    // Parameters.
    void setParameter(int32_t index, float value) override { core_.setParameter(index, value); }
    float getParameter(int32_t index) override { return core_.parameter(index); }
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;

    // Audio thread.
    int32_t processEvents(vst2::VstEvents* events) override;
    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;

    void setSampleRate(float rate) override;
    void resume() override;
    void suspend() override { core_.stopProcessing(); }

    // Identity and capabilities.
    bool getOutputProperties(int32_t index, vst2::VstPinProperties* properties) override;
    int32_t canDo(char* text) override;
    bool getEffectName(char* text) override;
    bool getProductString(char* text) override;
    bool getVendorString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t getMidiProgramName(int32_t channel, vst2::MidiProgramName* name) override;
    int32_t getCurrentMidiProgram(int32_t channel, vst2::MidiProgramName* name) override;

    MarloxCore& core() { return core_; }

private:
    void render(float** outputs, int32_t frames, RenderMode mode);

    static constexpr int kTextSize = 24;  // display texts, names and labels, with terminator

    MarloxCore core_;
    PlainEditorHost editorEdits_{*this};
    int32_t channelPrograms_[kMidiChannels] = {};
};

}  // namespace synth_a
