// Synth A's sound engine as the plug-in shell and the song player see it.
//
// Threads: midiInput, render and allNotesOff run on the host's audio thread.
// Parameter norms may be read and written from any thread (they are relaxed
// atomics); program names and setSampleRate belong to the time when the audio
// thread is not inside render (the shell queues them or calls them while
// suspended). The engine takes no lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace synth_a {

struct EngineCore;

enum class RenderMode { Replace, Add };

class SynthEngine {
public:
    static constexpr int kPrograms = 128;
    static constexpr int kParameters = 249;

    // Builds (or shares) the process-wide tables; 128 programs with every norm
    // 0 and an empty name; sample rate 44100.
    static SynthEngine* create();
    static void free(SynthEngine* engine);

    void setSampleRate(int sampleRate);  // ignored below 1
    int sampleRate() const;

    // messageCount three-byte MIDI messages: note on/off, pitch bend and the
    // controllers of engineController (EngineCore.h).
    // program is the plug-in's current program; outside 0-127 the call does nothing.
    // MIDI and allNotesOff take effect at the next start of a 256-sample block
    // (at once when the block has not begun), whatever the host's buffer size.
    void midiInput(const uint8_t* bytes, int messageCount, int program);
    // One channel into the host buffers, any number of frames; a call costs in
    // proportion to its frames, and every buffer size gives the same samples.
    void render(int channel, float* left, float* right, int frames, RenderMode mode);
    void allNotesOff(int channel);
    float time() const;  // seconds rendered since the last all notes off

    // Parameters of one program. The norm is stored as given (no limit).
    float getParameter(int program, int index) const;
    void setParameter(int program, int index, float norm);
    void setParameterReal(int program, int index, float value);  // set-from-real rule
    void loadDefaultParameters(int program);  // every parameter to its default value
    static void getParameterName(int index, char* text, std::size_t capacity);
    static void getParameterLabel(int index, char* text, std::size_t capacity);
    // False when the parameter shows no text (the buffer is then left alone).
    bool getParameterDisplay(int program, int index, char* text, std::size_t capacity) const;

    // 24-byte program names.
    void getProgramName(int program, char* text, std::size_t capacity) const;
    void setProgramName(int program, const char* text);

    EngineCore& core() { return *core_; }
    const EngineCore& core() const { return *core_; }

private:
    SynthEngine() = default;
    ~SynthEngine() = default;
    EngineCore* core_ = nullptr;
};

}  // namespace synth_a
