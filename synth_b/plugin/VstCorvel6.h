#pragma once

#include <cstdint>

#include "synth_b/core/Corvel6Core.h"
#include "vst2/AudioEffectX.h"

namespace synth_b {

// Synth B as a VST 2 instrument: the identity, capabilities and opcodes a
// host sees, each translated into a call of the instrument core, which holds
// everything else (see Corvel6Core for the threads). The editor is made once,
// with the plug-in.
class VstCorvel6 : public vst2::AudioEffectX {
public:
    static constexpr int32_t kProgramCount = Corvel6Core::kProgramCount;
    static constexpr int32_t kParameterCount = Corvel6Core::kParameterCount;

    explicit VstCorvel6(vst2::HostCallback host);
    // The editor goes first: it reads the core.
    ~VstCorvel6() override { setEditor(nullptr); }

    // Parameters: the host's 0..53; the editor may use every control index.
    void setParameter(int32_t index, float value) override { core_.setParameter(index, value); }
    float getParameter(int32_t index) override { return core_.parameter(index); }
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;

    // Programs.
    void setProgram(int32_t program) override { core_.selectProgram(program); }
    int32_t getProgram() override { return core_.currentProgram(); }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool copyProgram(int32_t) override { return false; }

    void setSampleRate(float rate) override;
    void resume() override;
    void suspend() override { core_.processingStopped(); }

    // Audio thread.
    int32_t processEvents(vst2::VstEvents* events) override;
    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;

    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t canDo(char* text) override;

    Corvel6Core& core() { return core_; }

private:
    void render(float** outputs, int32_t frames);

    Corvel6Core core_;
};

}  // namespace synth_b
