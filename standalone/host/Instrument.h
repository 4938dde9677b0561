// What the standalone application needs of a synth: its name, MIDI in and
// stereo out on the audio thread, the sample rate, its state as bytes and its
// editor. Each synth's application gives one of these over its core; the JACK
// and window side is shared.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tuning/KeyboardTuning.h"

namespace vst2 {
class AEffEditor;
}

namespace plugin {
class EditorHost;
}

namespace standalone {

// One MIDI message of the coming block (short messages padded with zeros).
struct MidiBytes {
    uint8_t bytes[3] = {};
    int32_t frame = 0;
};

class Instrument {
public:
    virtual ~Instrument() = default;

    // Host threads.
    virtual void setSampleRate(double rate) = 0;
    // The audio thread may render between these two.
    virtual void startProcessing() = 0;
    virtual void stopProcessing() = 0;

    // Audio thread: no allocation, lock or log. The block's MIDI comes before
    // its render, in one or more calls; tempo is zero when nothing gives one.
    virtual void receiveMidi(std::span<const MidiBytes> messages) = 0;
    virtual void render(double tempo, float* left, float* right, int32_t frames) = 0;

    // Host threads: the core's versioned state; restoring answers false, and
    // changes nothing, for bytes that are not a whole, undamaged state.
    virtual std::vector<uint8_t> saveState() = 0;
    virtual bool restoreState(std::span<const uint8_t> bytes) = 0;
    // The core's tuning, as the texts of its Scala files (both empty: the
    // standard keyboard); setting refuses texts that are not a tuning.
    virtual tuning::TuningTexts tuningTexts() const = 0;
    virtual bool setTuning(const tuning::TuningTexts& texts, std::string& error) = 0;
    virtual void clearTuning() = 0;
    // The user's default tuning in folder (tuning.scl, and tuning.kbm if
    // there); without one the standard keyboard stays.
    virtual void loadDefaultTuning(const std::string& folder) = 0;

    // The editor's edits of host parameters (0..count-1) land here.
    virtual int32_t hostParameterCount() const = 0;
    virtual void setParameter(int32_t index, float value) = 0;
    // A new editor over the core that tells host of the user's edits, or null
    // in a build without editors. It is to be closed before it is destroyed.
    virtual std::unique_ptr<vst2::AEffEditor> createEditor(plugin::EditorHost& host) = 0;
};

}  // namespace standalone
