#pragma once

#include <array>

#include "synth_b/editor/UI.h"
#include "plugin/ChangeQueue.h"
#include "synth_b/plugin/PluginChange.h"

namespace synthb {

class CFulltone;

// Incoming notes on their way from the threads that receive MIDI to the
// editor's thread, in order (KeyDown / KeyUp with the note number). A light
// that finds the queue full is dropped: the audio thread must not allocate.
using NoteLightQueue = plugin::ChangeQueue<PluginChange, 256>;

// The on-screen keyboard: 61 keys for MIDI notes 36 to 96. A key played with
// the mouse starts or releases its note in the instrument (through the
// plug-in's change queue, on the audio thread); notes arriving from the host
// light the keys.
class UIKeyboard : public UI {
public:
    static constexpr int32_t kKeyCount = 61;
    static constexpr int32_t kKeyTagBit = 1024;
    static constexpr int32_t kLowestNote = 36;
    static constexpr CCoord kKeyHeight = 127;

    UIKeyboard(ObjectContext* ctx, CorvelControl* control, MidiInput* midiInput, VstCorvel6* plugin, CCoord x,
               CCoord y);
    ~UIKeyboard() override;

    void createControls() override;
    void detachPanel() override;
    // A key moved with the mouse.
    void valueChanged(CControl* changed) override;
    // Keys carry key tags, never control indices.
    void showValue(int32_t, float) override {}

    // Editor thread: a note arrived (on) or ended (off); lights its key.
    void showNote(float note, bool on);
    CControl* key(int32_t number) const;

    void setNoteQueue(NoteLightQueue* queue) { notes = queue; }

private:
    void addWhiteKey(int32_t number, CCoord x, int32_t bitmapId);
    void addBlackKey(int32_t number, CCoord x);
    void addOctave(int32_t octave);
    bool holdIsOn() const;
    static void onNote(GravoObject* owner, float value, int32_t tag);

    std::array<CControl*, kKeyCount> keys{};
    CFulltone* lastWhiteKey = nullptr;
    NoteLightQueue* notes = nullptr;
};

}  // namespace synthb
