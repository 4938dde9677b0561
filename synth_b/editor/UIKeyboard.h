#pragma once

#include <array>

#include "synth_b/editor/UI.h"

namespace synth_b {

class CFulltone;

// The on-screen keyboard: 61 keys for MIDI notes 36 to 96. A key played with
// the mouse starts or releases its note in the instrument (through the
// core's change queue, on the audio thread); notes arriving from the host
// light the keys (the editor hands them over from the core's feed).
class UIKeyboard : public UI {
public:
    static constexpr int32_t kKeyCount = 61;
    static constexpr int32_t kKeyTagBit = 1024;
    static constexpr int32_t kLowestNote = 36;
    static constexpr CCoord kKeyHeight = 127;

    UIKeyboard(Corvel6Core* core, plugin::EditorHost* host, CCoord x, CCoord y);

    void createControls() override;
    void detachPanel() override;
    // A key moved with the mouse.
    void valueChanged(CControl* changed) override;
    // Keys carry key tags, never control indices.
    void showValue(int32_t, float) override {}

    // Editor thread: a note arrived (on) or ended (off); lights its key.
    void showNote(float note, bool on);
    CControl* key(int32_t number) const;

private:
    void addWhiteKey(int32_t number, CCoord x, int32_t bitmapId);
    void addBlackKey(int32_t number, CCoord x);
    void addOctave(int32_t octave);
    bool holdIsOn() const;

    std::array<CControl*, kKeyCount> keys{};
    CFulltone* lastWhiteKey = nullptr;
};

}  // namespace synth_b
