#include "synth_b/editor/UIKeyboard.h"

#include <algorithm>
#include <cmath>

#include "CBitmap.h"
#include "synth_b/editor/CFulltone.h"
#include "synth_b/editor/CSemitone.h"
#include "synth_b/editor/EditorBitmaps.h"
#include "synth_b/instrument/ControlTable.h"
#include "synth_b/core/Corvel6Core.h"

namespace synth_b {

namespace {

constexpr CCoord kOctaveWidth = 140;
constexpr CCoord kBlackKeyWidth = 10;
constexpr CCoord kBlackKeyHeight = 82;
constexpr CCoord kTopKeyX = 700;
constexpr int32_t kTopKey = 60;
// Neighbouring white keys overlap by this much in the layout width.
constexpr CCoord kKeyOverlap = 4;
constexpr int32_t kPlayVelocity = 127;
// Key tag t plays note t - 988: the key number plus the lowest note.
constexpr int32_t kTagToNote = UIKeyboard::kKeyTagBit - UIKeyboard::kLowestNote;

struct KeyPlace {
    int32_t step;  // semitone within the octave
    CCoord x;      // from the octave's left edge
    int32_t bitmap;
};

constexpr KeyPlace kWhiteKeys[] = {
    {0, 0, kWhiteKeyCBitmap},   {2, 12, kWhiteKeyDBitmap},  {4, 36, kWhiteKeyEBitmap},
    {5, 60, kWhiteKeyFBitmap},  {7, 72, kWhiteKeyGBitmap},  {9, 94, kWhiteKeyABitmap},
    {11, 116, kWhiteKeyBBitmap},
};
constexpr KeyPlace kBlackKeys[] = {{1, 12, 0}, {3, 36, 0}, {6, 72, 0}, {8, 94, 0}, {10, 116, 0}};

}  // namespace

UIKeyboard::UIKeyboard(Corvel6Core* core, plugin::EditorHost* host, CCoord x, CCoord y)
    : UI(core, host, nullptr, x, y, nullptr) {}

CControl* UIKeyboard::key(int32_t number) const {
    return number >= 0 && number < kKeyCount ? keys[static_cast<size_t>(number)] : nullptr;
}

// Each white key's picture holds the black key at its left, so white keys are
// linked in a chain (a pressed key shades its right neighbour) and every black
// key to the white key just right of it. Black keys come after the white keys
// of their octave so that they lie on top for the mouse.
void UIKeyboard::createControls() {
    lastWhiteKey = nullptr;
    for (int32_t octave = 0; octave < 5; ++octave) addOctave(octave);
    addWhiteKey(kTopKey, kTopKeyX, kTopKeyBitmap);
}

void UIKeyboard::addOctave(int32_t octave) {
    const CCoord base = kOctaveWidth * octave;
    for (const KeyPlace& white : kWhiteKeys) {
        const int32_t bitmap = octave == 0 && white.step == 0 ? kLowestKeyBitmap : white.bitmap;
        addWhiteKey(12 * octave + white.step, base + white.x, bitmap);
    }
    for (const KeyPlace& black : kBlackKeys) addBlackKey(12 * octave + black.step, base + black.x);
}

void UIKeyboard::addWhiteKey(int32_t number, CCoord x, int32_t bitmapId) {
    CBitmap* bitmap = picture(bitmapId);
    const CCoord width = bitmap->getWidth();
    auto* white = new CFulltone(CRect(x, 0, x + width, kKeyHeight), this, kKeyTagBit + number, bitmap);
    bitmap->forget();
    white->setTransparency(true);
    if (lastWhiteKey) {
        white->setLeftNeighbour(lastWhiteKey);
        lastWhiteKey->setRightNeighbour(white);
    }
    lastWhiteKey = white;
    keys[static_cast<size_t>(number)] = white;
    addView(white);
    cursor += width - kKeyOverlap;
    setViewSize(CRect(panelX, panelY, panelX + cursor, panelY + kKeyHeight));
}

void UIKeyboard::addBlackKey(int32_t number, CCoord x) {
    auto* black = new CSemitone(CRect(x, 0, x + kBlackKeyWidth, kBlackKeyHeight), this, kKeyTagBit + number);
    black->setLinkedKey(dynamic_cast<CFulltone*>(key(number + 1)));
    keys[static_cast<size_t>(number)] = black;
    addView(black);
}

void UIKeyboard::detachPanel() {
    keys.fill(nullptr);
    lastWhiteKey = nullptr;
    UI::detachPanel();
}

// Notes below the keyboard light its lowest key; notes above it light nothing.
void UIKeyboard::showNote(float note, bool on) {
    const float number = std::clamp(std::trunc(note) - static_cast<float>(kLowestNote), 0.0f, 64.0f);
    CControl* lit = key(static_cast<int32_t>(number));
    if (lit) lit->setValue(on ? 1.0f : 0.0f);
}

bool UIKeyboard::holdIsOn() const { return core && core->parameter(kHoldSwitch) > 0.5f; }

// A black key is down at value 1, a white key in its odd states.
void UIKeyboard::valueChanged(CControl* changed) {
    if (!changed) return;
    const int32_t tag = changed->getTag();
    if ((tag & kKeyTagBit) == 0) return;
    const int32_t note = tag - kTagToNote;
    const bool pressed = dynamic_cast<CFulltone*>(changed) ? static_cast<int32_t>(changed->getValue()) % 2 == 1
                                                           : changed->getValue() == 1.0f;
    if (core) {
        if (pressed)
            core->post({PluginChange::Kind::KeyDown, note, static_cast<float>(kPlayVelocity)});
        else if (!holdIsOn())
            core->post({PluginChange::Kind::KeyUp, note, 0.0f});
    }
    changed->setDirty(true);
}

}  // namespace synth_b
