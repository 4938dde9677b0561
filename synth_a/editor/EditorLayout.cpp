// The controls of synth A's editor, one row per control, grouped by kind,
// container and row on screen. Menus are named for the lists they offer.
#include "synth_a/editor/EditorLayout.h"

#include "synth_a/engine/Parameters.h"

namespace {

namespace param = synth_a::param;

// Each menu list is one string literal with its entries separated by semicolons. String literals
// have static storage, so the entries pointers copied into the table stay valid for the life of
// the program. The unnamed namespace keeps these names local to this file. Every popup row that
// sets scale sets it to one less than its list's entry count. Here the twelve entries "1" to "12"
// go with scale 11 on the frame's PW semi menu. Keeping that relation means a change to a list
// needs the same change to the scale of every row that uses it.
constexpr const char* kBendRanges = "1;2;3;4;5;6;7;8;9;10;11;12";
// Nine single-digit entries, "1" to "9", paired with scale 8 on the frame's Count menu at x 200, y
// 30. That row's width of 15 is the narrowest of any menu in the table. Every other menu is 20,
// 40, 48, 55 or 60 wide.
constexpr const char* kUnisonCopies = "1;2;3;4;5;6;7;8;9";
// Sixteen entries, "1" to "16". Two menus share this list: the frame's Poly menu (w 20) and the
// second page's Max notes menu (w 60). Both use scale 15. Because the list is shared, editing it
// changes both menus at once, and both scales must then follow the new count.
constexpr const char* kNoteCounts = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16";
// Two entries, so the frame's Routing menu leaves scale out, as does every row whose list has two
// entries (pan laws, comb modes, arp timings, arp octave directions). A member left out of a
// designated initializer takes its default member initializer if it has one, and is
// value-initialized otherwise. So those rows get whatever the entry type declares for scale.
constexpr const char* kFilterRoutings = "serial;parallel";
// Fourteen entries: off, sine, saw up, saw down, pulse, tri, then wave1 to wave8. "off" is index 0
// and wave8 is index 13, which matches scale 13. Seven menus use this list, all 40 wide: the Wave
// menu of oscillators 0, 1 and 2 and of LFOs 0 to 3. Adding or removing a waveform here therefore
// means changing the scale in all seven rows.
constexpr const char* kWaveforms = "off;sine;saw up;saw down;pulse;tri;wave1;wave2;wave3;wave4;wave5;wave6;wave7;wave8";
// Five entries: "off" at index 0, then the text "1" to "4" at indexes 1 to 4, paired with scale 4.
// This is the most used list, with 36 menus, all 20 by 14 and all in LFO/Env pairs. There are six
// per oscillator (amp, pitch and pan), four for noise, twelve for the filter section and two for
// the comb. In each pair the Env menu sits 27 pixels right of its LFO menu in the oscillator and
// noise rows, and 23 pixels right in the filter and comb rows.
constexpr const char* kModulatorSlots = "off;1;2;3;4";
// Two entries, so its four menus set no scale: the Pan law menu of each of the three oscillators
// at x 460 and the noise Pan law menu at x 316. All four are 55 wide, wider than the 20-wide
// LFO/Env menus next to them, since the entries here are whole words.
constexpr const char* kPanLaws = "eq power;linear";
// Seventeen entries from "-8" to "8", so the entry at index i reads i minus 8. For example, index
// 0 is "-8", index 8 is "0" and index 16 is "8", which matches scale 16. The three oscillators'
// Oct menus use it, each at x 524 on its oscillator's menu row (y 30, 102, 174).
constexpr const char* kOctaveShifts = "-8;-7;-6;-5;-4;-3;-2;-1;0;1;2;3;4;5;6;7;8";
// Twenty-five entries from "-12" to "12", so index i reads i minus 12. Index 12 is "0" and index
// 24 is "12", which matches scale 24. The three Semi menus sit at x 551, 27 pixels right of the
// Oct menu on the same row, like the LFO/Env pairs above them.
constexpr const char* kSemitoneShifts = "-12;-11;-10;-9;-8;-7;-6;-5;-4;-3;-2;-1;0;1;2;3;4;5;6;7;8;9;10;11;12";
// Three entries with scale 2. Only oscillators 1 and 2 have a Combine menu in the table;
// oscillator 0 has none. Each Combine menu sits at x 40 on its oscillator's knob row (y 90 and
// 162), with that oscillator's Wave menu 16 pixels below at y 106 and 178. Oscillator 0's Wave
// menu is at y 34 instead.
constexpr const char* kOscillatorCombinations = "acc;ring;fm";
// Three entries, "off" first, with scale 2 on the noise menu at x 58, y 246. That puts it 12
// pixels below the noise Amp and Pan knobs at y 234, the same offset the oscillator menu rows keep
// below their knob rows (30 under 18, 102 under 90, 174 under 162).
constexpr const char* kNoiseColours = "off;white;pink";
// Three entries with scale 2, used by the Combine menus of Lfo2Combine, Lfo3Combine and
// Lfo4Combine. These tags are named directly rather than built with lfo(n, ...). The menus sit at
// y 320, directly above the Wave menus of LFOs 1 to 3 at the same x (162, 270, 378). LFO 0's Wave
// menu at x 54 has no Combine menu above it.
constexpr const char* kLfoCombinations = "zero;acc;mul";
// Two entries, so the comb's Mode menu on the second page (x 270, y 102, w 60) sets no scale. Its
// LFO/Env pair sits further right on the same row, at x 391 and 414, beyond the comb's Delay knob
// at x 342.
constexpr const char* kCombModes = "additive;subtractive";
// Four entries, which the Type menu on the second page matches with scale 3. Its row at y 246 sits
// 12 pixels below the distortion knobs at y 234, the same offset the comb's menus keep below its
// knobs (102 under 90).
constexpr const char* kDistortionTypes = "Clipper;Soft;Hard;Drive";
// Four entries with scale 3, used by the arpeggiator's Mode menu at x 378 on the second page's top
// row (y 10). The other six arp menus on that row are evenly spaced 72 pixels apart, from x 522 to
// 882. Mode sits 144 pixels left of the first of them.
constexpr const char* kArpModes = "Off;On;OneShot;Hold";
// Two entries, so the Timing menu at x 522, y 10 sets no scale. It is the first of the six arp
// menus spaced 72 pixels apart.
constexpr const char* kArpTimings = "Midi;User";
// Thirty-two entries from "1" to "32", the longest list, matched by scale 31 on the Length menu at
// x 594. The count equals the 32 step buttons further down the table. Those buttons are tagged
// ArpPattern1 plus 0 to 31 and captioned "1" to "32" at y 46.
constexpr const char* kArpLengths = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32";
// Two entries, so the Oct dir menu at x 666, y 10 sets no scale.
constexpr const char* kArpOctaveDirections = "Up;Down";
// Four entries with scale 3, used by the Order menu at x 738, y 10. It is the fourth of the six
// evenly spaced arp menus.
constexpr const char* kArpNoteOrders = "As played;Reversed;High to low;Low to high";
// Eight entries from "1" to "8", with scale 7 on the Octaves menu at x 882. That is the last of
// the arp menus on the y 10 row, to the left of the Reset button at x 964.
constexpr const char* kArpOctaveRanges = "1;2;3;4;5;6;7;8";

}  // namespace

// The array holds kControlLayoutRows rows plus one end row whose kind is kLayoutEnd, with every
// other field zero or empty. Adding a control means raising kControlLayoutRows by one. More
// initializers than the bound will not compile. Fewer leave trailing value-initialized elements
// after the end row. C++20 designated initializers must follow the member declaration order, so
// fields stay in the order kind, x, y, w, h, tag, scale, entries, container, caption. Rows are
// grouped by kind, container and y, not by screen order, so the same y group can appear more than
// once.
const ControlLayoutEntry kControlLayout[kControlLayoutRows + 1] = {
    // Knob, Frame, y 18
    {.kind = kKnob, .x = 90, .y = 18, .tag = param::Gain, .container = kInFrame, .caption = "Gain"},
    {.kind = kKnob, .x = 144, .y = 18, .tag = param::Glide, .container = kInFrame, .caption = "Glide"},
    {.kind = kKnob, .x = 252, .y = 18, .tag = param::UnisonDetune, .container = kInFrame, .caption = "Detune"},
    {.kind = kKnob, .x = 306, .y = 18, .tag = param::UnisonSpread, .container = kInFrame, .caption = "Spread"},
    // OnOffButton, Frame, y 26
    {.kind = kOnOffButton, .x = 360, .y = 26, .tag = param::UnisonSync, .container = kInFrame, .caption = "Sync"},
    // PopupMenu, Frame, y 102
    {.kind = kPopupMenu, .x = 90, .y = 102, .w = 20, .h = 14, .tag = param::PwSemitones, .scale = 11.f, .entries = kBendRanges, .container = kInFrame, .caption = "PW semi"},
    // Knob, Frame, y 90
    {.kind = kKnob, .x = 198, .y = 90, .tag = param::ModVibrato, .container = kInFrame, .caption = "Vibrato"},
    {.kind = kKnob, .x = 252, .y = 90, .tag = param::ModGlide, .container = kInFrame, .caption = "Glide"},
    {.kind = kKnob, .x = 306, .y = 90, .tag = param::ModLowPassCutoff, .container = kInFrame, .caption = "LP freq"},
    {.kind = kKnob, .x = 360, .y = 90, .tag = param::ModLowPassResonance, .container = kInFrame, .caption = "LP res"},
    {.kind = kKnob, .x = 414, .y = 90, .tag = param::ModHighPassCutoff, .container = kInFrame, .caption = "HP freq"},
    {.kind = kKnob, .x = 468, .y = 90, .tag = param::ModHighPassResonance, .container = kInFrame, .caption = "HP res"},
    {.kind = kKnob, .x = 522, .y = 90, .tag = param::ModBandPassFrequency, .container = kInFrame, .caption = "BP freq"},
    {.kind = kKnob, .x = 576, .y = 90, .tag = param::ModBandPassQ, .container = kInFrame, .caption = "BP Q"},
    {.kind = kKnob, .x = 630, .y = 90, .tag = param::ModNotchFrequency, .container = kInFrame, .caption = "NT freq"},
    {.kind = kKnob, .x = 684, .y = 90, .tag = param::ModNotchQ, .container = kInFrame, .caption = "NT Q"},
    // PopupMenu, Frame, y 30
    {.kind = kPopupMenu, .x = 200, .y = 30, .w = 15, .h = 14, .tag = param::UnisonCount, .scale = 8.f, .entries = kUnisonCopies, .container = kInFrame, .caption = "Count"},
    {.kind = kPopupMenu, .x = 424, .y = 30, .w = 20, .h = 14, .tag = param::MaxPoly, .scale = 15.f, .entries = kNoteCounts, .container = kInFrame, .caption = "Poly"},
    {.kind = kPopupMenu, .x = 482, .y = 30, .w = 48, .h = 14, .tag = param::FilterMode, .entries = kFilterRoutings, .container = kInFrame, .caption = "Routing"},
    // Knob, Page1, y 18
    {.kind = kKnob, .x = 90, .y = 18, .tag = param::osc(0, param::OscAmplitude), .container = kInPage1, .caption = "Amp"},
    {.kind = kKnob, .x = 198, .y = 18, .tag = param::osc(0, param::OscDrive), .container = kInPage1, .caption = "Drive"},
    {.kind = kKnob, .x = 576, .y = 18, .tag = param::osc(0, param::OscPulseWidth), .container = kInPage1, .caption = "PW"},
    {.kind = kKnob, .x = 630, .y = 18, .tag = param::osc(0, param::OscPwmRate), .container = kInPage1, .caption = "PWM"},
    {.kind = kKnob, .x = 684, .y = 18, .tag = param::osc(0, param::OscKeyTrack), .container = kInPage1, .caption = "Keytrack"},
    {.kind = kKnob, .x = 792, .y = 18, .tag = param::osc(0, param::OscPhaseLeft), .container = kInPage1, .caption = "Phase L"},
    {.kind = kKnob, .x = 846, .y = 18, .tag = param::osc(0, param::OscPhaseRight), .container = kInPage1, .caption = "Phase R"},
    {.kind = kKnob, .x = 900, .y = 18, .tag = param::osc(0, param::OscDetuneLeft), .container = kInPage1, .caption = "Det L"},
    {.kind = kKnob, .x = 954, .y = 18, .tag = param::osc(0, param::OscDetuneRight), .container = kInPage1, .caption = "Det R"},
    {.kind = kKnob, .x = 252, .y = 18, .tag = param::osc(0, param::OscPitch), .container = kInPage1, .caption = "Pitch"},
    {.kind = kKnob, .x = 360, .y = 18, .tag = param::osc(0, param::OscPan), .container = kInPage1, .caption = "Pan"},
    // Knob, Page1, y 90
    {.kind = kKnob, .x = 90, .y = 90, .tag = param::osc(1, param::OscAmplitude), .container = kInPage1, .caption = "Amp"},
    {.kind = kKnob, .x = 198, .y = 90, .tag = param::osc(1, param::OscDrive), .container = kInPage1, .caption = "Drive"},
    {.kind = kKnob, .x = 576, .y = 90, .tag = param::osc(1, param::OscPulseWidth), .container = kInPage1, .caption = "PW"},
    {.kind = kKnob, .x = 630, .y = 90, .tag = param::osc(1, param::OscPwmRate), .container = kInPage1, .caption = "PWM"},
    {.kind = kKnob, .x = 684, .y = 90, .tag = param::osc(1, param::OscKeyTrack), .container = kInPage1, .caption = "Keytrack"},
    {.kind = kKnob, .x = 738, .y = 90, .tag = param::osc(1, param::OscFmStrength), .container = kInPage1, .caption = "FM"},
    {.kind = kKnob, .x = 792, .y = 90, .tag = param::osc(1, param::OscPhaseLeft), .container = kInPage1, .caption = "Phase L"},
    {.kind = kKnob, .x = 846, .y = 90, .tag = param::osc(1, param::OscPhaseRight), .container = kInPage1, .caption = "Phase R"},
    {.kind = kKnob, .x = 900, .y = 90, .tag = param::osc(1, param::OscDetuneLeft), .container = kInPage1, .caption = "Det L"},
    {.kind = kKnob, .x = 954, .y = 90, .tag = param::osc(1, param::OscDetuneRight), .container = kInPage1, .caption = "Det R"},
    {.kind = kKnob, .x = 252, .y = 90, .tag = param::osc(1, param::OscPitch), .container = kInPage1, .caption = "Pitch"},
    {.kind = kKnob, .x = 360, .y = 90, .tag = param::osc(1, param::OscPan), .container = kInPage1, .caption = "Pan"},
    // Knob, Page1, y 162
    {.kind = kKnob, .x = 90, .y = 162, .tag = param::osc(2, param::OscAmplitude), .container = kInPage1, .caption = "Amp"},
    {.kind = kKnob, .x = 198, .y = 162, .tag = param::osc(2, param::OscDrive), .container = kInPage1, .caption = "Drive"},
    {.kind = kKnob, .x = 576, .y = 162, .tag = param::osc(2, param::OscPulseWidth), .container = kInPage1, .caption = "PW"},
    {.kind = kKnob, .x = 630, .y = 162, .tag = param::osc(2, param::OscPwmRate), .container = kInPage1, .caption = "PWM"},
    {.kind = kKnob, .x = 684, .y = 162, .tag = param::osc(2, param::OscKeyTrack), .container = kInPage1, .caption = "Keytrack"},
    {.kind = kKnob, .x = 738, .y = 162, .tag = param::osc(2, param::OscFmStrength), .container = kInPage1, .caption = "FM"},
    {.kind = kKnob, .x = 792, .y = 162, .tag = param::osc(2, param::OscPhaseLeft), .container = kInPage1, .caption = "Phase L"},
    {.kind = kKnob, .x = 846, .y = 162, .tag = param::osc(2, param::OscPhaseRight), .container = kInPage1, .caption = "Phase R"},
    {.kind = kKnob, .x = 900, .y = 162, .tag = param::osc(2, param::OscDetuneLeft), .container = kInPage1, .caption = "Det L"},
    {.kind = kKnob, .x = 954, .y = 162, .tag = param::osc(2, param::OscDetuneRight), .container = kInPage1, .caption = "Det R"},
    {.kind = kKnob, .x = 252, .y = 162, .tag = param::osc(2, param::OscPitch), .container = kInPage1, .caption = "Pitch"},
    {.kind = kKnob, .x = 360, .y = 162, .tag = param::osc(2, param::OscPan), .container = kInPage1, .caption = "Pan"},
    // Knob, Page1, y 234
    {.kind = kKnob, .x = 108, .y = 234, .tag = param::NoiseAmp, .container = kInPage1, .caption = "Amp"},
    {.kind = kKnob, .x = 216, .y = 234, .tag = param::NoisePan, .container = kInPage1, .caption = "Pan"},
    // Knob, Page1, y 324
    {.kind = kKnob, .x = 108, .y = 324, .tag = param::lfo(0, param::LfoRate), .container = kInPage1, .caption = "Rate"},
    {.kind = kKnob, .x = 216, .y = 324, .tag = param::lfo(1, param::LfoRate), .container = kInPage1, .caption = "Rate"},
    {.kind = kKnob, .x = 324, .y = 324, .tag = param::lfo(2, param::LfoRate), .container = kInPage1, .caption = "Rate"},
    {.kind = kKnob, .x = 432, .y = 324, .tag = param::lfo(3, param::LfoRate), .container = kInPage1, .caption = "Rate"},
    // Knob, Page1, y 378
    {.kind = kKnob, .x = 108, .y = 378, .tag = param::lfo(0, param::LfoDepth), .container = kInPage1, .caption = "Depth"},
    {.kind = kKnob, .x = 216, .y = 378, .tag = param::lfo(1, param::LfoDepth), .container = kInPage1, .caption = "Depth"},
    {.kind = kKnob, .x = 324, .y = 378, .tag = param::lfo(2, param::LfoDepth), .container = kInPage1, .caption = "Depth"},
    {.kind = kKnob, .x = 432, .y = 378, .tag = param::lfo(3, param::LfoDepth), .container = kInPage1, .caption = "Depth"},
    // Knob, Page1, y 450
    {.kind = kKnob, .x = 72, .y = 450, .tag = param::LowPassCutoff, .container = kInPage1, .caption = "Cutoff"},
    {.kind = kKnob, .x = 162, .y = 450, .tag = param::LowPassResonance, .container = kInPage1, .caption = "Reso"},
    {.kind = kKnob, .x = 306, .y = 450, .tag = param::HighPassCutoff, .container = kInPage1, .caption = "Cutoff"},
    {.kind = kKnob, .x = 396, .y = 450, .tag = param::HighPassResonance, .container = kInPage1, .caption = "Reso"},
    {.kind = kKnob, .x = 540, .y = 450, .tag = param::BandPassFrequency, .container = kInPage1, .caption = "Freq"},
    {.kind = kKnob, .x = 630, .y = 450, .tag = param::BandPassGain, .container = kInPage1, .caption = "Gain"},
    {.kind = kKnob, .x = 684, .y = 450, .tag = param::BandPassQ, .container = kInPage1, .caption = "Q"},
    {.kind = kKnob, .x = 774, .y = 450, .tag = param::NotchFrequency, .container = kInPage1, .caption = "Freq"},
    {.kind = kKnob, .x = 864, .y = 450, .tag = param::NotchQ, .container = kInPage1, .caption = "Q"},
    // PopupMenu, Page1, y 34
    {.kind = kPopupMenu, .x = 40, .y = 34, .w = 40, .h = 14, .tag = param::osc(0, param::OscWaveform), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    // PopupMenu, Page1, y 30
    {.kind = kPopupMenu, .x = 135, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscAmpLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 162, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscAmpEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 297, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscPitchLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 324, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscPitchEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 405, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscPanLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 432, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscPanEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 460, .y = 30, .w = 55, .h = 14, .tag = param::osc(0, param::OscPanLaw), .entries = kPanLaws, .container = kInPage1, .caption = "Pan law"},
    {.kind = kPopupMenu, .x = 524, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscOctave), .scale = 16.f, .entries = kOctaveShifts, .container = kInPage1, .caption = "Oct"},
    {.kind = kPopupMenu, .x = 551, .y = 30, .w = 20, .h = 14, .tag = param::osc(0, param::OscSemitone), .scale = 24.f, .entries = kSemitoneShifts, .container = kInPage1, .caption = "Semi"},
    // PopupMenu, Page1, y 90
    {.kind = kPopupMenu, .x = 40, .y = 90, .w = 40, .h = 14, .tag = param::osc(1, param::OscCombine), .scale = 2.f, .entries = kOscillatorCombinations, .container = kInPage1, .caption = "Combine"},
    // PopupMenu, Page1, y 106
    {.kind = kPopupMenu, .x = 40, .y = 106, .w = 40, .h = 14, .tag = param::osc(1, param::OscWaveform), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    // PopupMenu, Page1, y 102
    {.kind = kPopupMenu, .x = 135, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscAmpLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 162, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscAmpEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 297, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscPitchLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 324, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscPitchEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 405, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscPanLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 432, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscPanEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 460, .y = 102, .w = 55, .h = 14, .tag = param::osc(1, param::OscPanLaw), .entries = kPanLaws, .container = kInPage1, .caption = "Pan law"},
    {.kind = kPopupMenu, .x = 524, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscOctave), .scale = 16.f, .entries = kOctaveShifts, .container = kInPage1, .caption = "Oct"},
    {.kind = kPopupMenu, .x = 551, .y = 102, .w = 20, .h = 14, .tag = param::osc(1, param::OscSemitone), .scale = 24.f, .entries = kSemitoneShifts, .container = kInPage1, .caption = "Semi"},
    // PopupMenu, Page1, y 162
    {.kind = kPopupMenu, .x = 40, .y = 162, .w = 40, .h = 14, .tag = param::osc(2, param::OscCombine), .scale = 2.f, .entries = kOscillatorCombinations, .container = kInPage1, .caption = "Combine"},
    // PopupMenu, Page1, y 178
    {.kind = kPopupMenu, .x = 40, .y = 178, .w = 40, .h = 14, .tag = param::osc(2, param::OscWaveform), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    // PopupMenu, Page1, y 174
    {.kind = kPopupMenu, .x = 135, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscAmpLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 162, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscAmpEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 297, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscPitchLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 324, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscPitchEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 405, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscPanLfo), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 432, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscPanEnv), .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 460, .y = 174, .w = 55, .h = 14, .tag = param::osc(2, param::OscPanLaw), .entries = kPanLaws, .container = kInPage1, .caption = "Pan law"},
    {.kind = kPopupMenu, .x = 524, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscOctave), .scale = 16.f, .entries = kOctaveShifts, .container = kInPage1, .caption = "Oct"},
    {.kind = kPopupMenu, .x = 551, .y = 174, .w = 20, .h = 14, .tag = param::osc(2, param::OscSemitone), .scale = 24.f, .entries = kSemitoneShifts, .container = kInPage1, .caption = "Semi"},
    // PopupMenu, Page1, y 246
    {.kind = kPopupMenu, .x = 58, .y = 246, .w = 40, .h = 14, .tag = param::NoiseMode, .scale = 2.f, .entries = kNoiseColours, .container = kInPage1, .caption = "Noise"},
    {.kind = kPopupMenu, .x = 153, .y = 246, .w = 20, .h = 14, .tag = param::NoiseAmpLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 180, .y = 246, .w = 20, .h = 14, .tag = param::NoiseAmpEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 261, .y = 246, .w = 20, .h = 14, .tag = param::NoisePanLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 288, .y = 246, .w = 20, .h = 14, .tag = param::NoisePanEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 316, .y = 246, .w = 55, .h = 14, .tag = param::NoisePanLaw, .entries = kPanLaws, .container = kInPage1, .caption = "Pan law"},
    // PopupMenu, Page1, y 462
    {.kind = kPopupMenu, .x = 113, .y = 462, .w = 20, .h = 14, .tag = param::LowPassCutoffLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 136, .y = 462, .w = 20, .h = 14, .tag = param::LowPassCutoffEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 203, .y = 462, .w = 20, .h = 14, .tag = param::LowPassResonanceLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 226, .y = 462, .w = 20, .h = 14, .tag = param::LowPassResonanceEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 347, .y = 462, .w = 20, .h = 14, .tag = param::HighPassCutoffLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 370, .y = 462, .w = 20, .h = 14, .tag = param::HighPassCutoffEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 437, .y = 462, .w = 20, .h = 14, .tag = param::HighPassResonanceLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 460, .y = 462, .w = 20, .h = 14, .tag = param::HighPassResonanceEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 581, .y = 462, .w = 20, .h = 14, .tag = param::BandPassFrequencyLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 604, .y = 462, .w = 20, .h = 14, .tag = param::BandPassFrequencyEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    {.kind = kPopupMenu, .x = 815, .y = 462, .w = 20, .h = 14, .tag = param::NotchFrequencyLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 838, .y = 462, .w = 20, .h = 14, .tag = param::NotchFrequencyEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage1, .caption = "Env"},
    // PopupMenu, Page1, y 336
    {.kind = kPopupMenu, .x = 54, .y = 336, .w = 40, .h = 14, .tag = param::lfo(0, param::LfoWave), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    {.kind = kPopupMenu, .x = 162, .y = 336, .w = 40, .h = 14, .tag = param::lfo(1, param::LfoWave), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    {.kind = kPopupMenu, .x = 270, .y = 336, .w = 40, .h = 14, .tag = param::lfo(2, param::LfoWave), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    {.kind = kPopupMenu, .x = 378, .y = 336, .w = 40, .h = 14, .tag = param::lfo(3, param::LfoWave), .scale = 13.f, .entries = kWaveforms, .container = kInPage1, .caption = "Wave"},
    // PopupMenu, Page1, y 320
    {.kind = kPopupMenu, .x = 162, .y = 320, .w = 40, .h = 14, .tag = param::Lfo2Combine, .scale = 2.f, .entries = kLfoCombinations, .container = kInPage1, .caption = "Combine"},
    {.kind = kPopupMenu, .x = 270, .y = 320, .w = 40, .h = 14, .tag = param::Lfo3Combine, .scale = 2.f, .entries = kLfoCombinations, .container = kInPage1, .caption = "Combine"},
    {.kind = kPopupMenu, .x = 378, .y = 320, .w = 40, .h = 14, .tag = param::Lfo4Combine, .scale = 2.f, .entries = kLfoCombinations, .container = kInPage1, .caption = "Combine"},
    // OnOffButton, Page1, y 458
    {.kind = kOnOffButton, .x = 40, .y = 458, .tag = param::LowPassOn, .container = kInPage1, .caption = "On"},
    {.kind = kOnOffButton, .x = 274, .y = 458, .tag = param::HighPassOn, .container = kInPage1, .caption = "On"},
    {.kind = kOnOffButton, .x = 508, .y = 458, .tag = param::BandPassOn, .container = kInPage1, .caption = "On"},
    {.kind = kOnOffButton, .x = 742, .y = 458, .tag = param::NotchOn, .container = kInPage1, .caption = "On"},
    // OnOffButton, Page1, y 386
    {.kind = kOnOffButton, .x = 54, .y = 386, .tag = param::lfo(0, param::LfoRetrigger), .container = kInPage1, .caption = "Retrig"},
    {.kind = kOnOffButton, .x = 162, .y = 386, .tag = param::lfo(1, param::LfoRetrigger), .container = kInPage1, .caption = "Retrig"},
    {.kind = kOnOffButton, .x = 270, .y = 386, .tag = param::lfo(2, param::LfoRetrigger), .container = kInPage1, .caption = "Retrig"},
    {.kind = kOnOffButton, .x = 378, .y = 386, .tag = param::lfo(3, param::LfoRetrigger), .container = kInPage1, .caption = "Retrig"},
    // VerticalSlider, Page1, y 242
    {.kind = kVerticalSlider, .x = 496, .y = 242, .tag = param::env(0, param::EnvAttack), .container = kInPage1, .caption = "A"},
    {.kind = kVerticalSlider, .x = 514, .y = 242, .tag = param::env(0, param::EnvDecay), .container = kInPage1, .caption = "D"},
    {.kind = kVerticalSlider, .x = 532, .y = 242, .tag = param::env(0, param::EnvSustain), .container = kInPage1, .caption = "S"},
    {.kind = kVerticalSlider, .x = 550, .y = 242, .tag = param::env(0, param::EnvRelease), .container = kInPage1, .caption = "R"},
    {.kind = kVerticalSlider, .x = 568, .y = 242, .tag = param::env(0, param::EnvShape), .container = kInPage1, .caption = "Sh"},
    {.kind = kVerticalSlider, .x = 586, .y = 242, .tag = param::env(0, param::EnvPeak), .container = kInPage1, .caption = "Am"},
    {.kind = kVerticalSlider, .x = 622, .y = 242, .tag = param::env(1, param::EnvAttack), .container = kInPage1, .caption = "A"},
    {.kind = kVerticalSlider, .x = 640, .y = 242, .tag = param::env(1, param::EnvDecay), .container = kInPage1, .caption = "D"},
    {.kind = kVerticalSlider, .x = 658, .y = 242, .tag = param::env(1, param::EnvSustain), .container = kInPage1, .caption = "S"},
    {.kind = kVerticalSlider, .x = 676, .y = 242, .tag = param::env(1, param::EnvRelease), .container = kInPage1, .caption = "R"},
    {.kind = kVerticalSlider, .x = 694, .y = 242, .tag = param::env(1, param::EnvShape), .container = kInPage1, .caption = "Sh"},
    {.kind = kVerticalSlider, .x = 712, .y = 242, .tag = param::env(1, param::EnvPeak), .container = kInPage1, .caption = "Am"},
    {.kind = kVerticalSlider, .x = 748, .y = 242, .tag = param::env(2, param::EnvAttack), .container = kInPage1, .caption = "A"},
    {.kind = kVerticalSlider, .x = 766, .y = 242, .tag = param::env(2, param::EnvDecay), .container = kInPage1, .caption = "D"},
    {.kind = kVerticalSlider, .x = 784, .y = 242, .tag = param::env(2, param::EnvSustain), .container = kInPage1, .caption = "S"},
    {.kind = kVerticalSlider, .x = 802, .y = 242, .tag = param::env(2, param::EnvRelease), .container = kInPage1, .caption = "R"},
    {.kind = kVerticalSlider, .x = 820, .y = 242, .tag = param::env(2, param::EnvShape), .container = kInPage1, .caption = "Sh"},
    {.kind = kVerticalSlider, .x = 838, .y = 242, .tag = param::env(2, param::EnvPeak), .container = kInPage1, .caption = "Am"},
    {.kind = kVerticalSlider, .x = 874, .y = 242, .tag = param::env(3, param::EnvAttack), .container = kInPage1, .caption = "A"},
    {.kind = kVerticalSlider, .x = 892, .y = 242, .tag = param::env(3, param::EnvDecay), .container = kInPage1, .caption = "D"},
    {.kind = kVerticalSlider, .x = 910, .y = 242, .tag = param::env(3, param::EnvSustain), .container = kInPage1, .caption = "S"},
    {.kind = kVerticalSlider, .x = 928, .y = 242, .tag = param::env(3, param::EnvRelease), .container = kInPage1, .caption = "R"},
    {.kind = kVerticalSlider, .x = 946, .y = 242, .tag = param::env(3, param::EnvShape), .container = kInPage1, .caption = "Sh"},
    {.kind = kVerticalSlider, .x = 964, .y = 242, .tag = param::env(3, param::EnvPeak), .container = kInPage1, .caption = "Am"},
    // Knob, Page2, y 90
    {.kind = kKnob, .x = 342, .y = 90, .tag = param::CombDelay, .container = kInPage2, .caption = "Delay"},
    {.kind = kKnob, .x = 450, .y = 90, .tag = param::CombFeedback, .container = kInPage2, .caption = "Feedback"},
    {.kind = kKnob, .x = 774, .y = 90, .tag = param::FlangerFrequency, .container = kInPage2, .caption = "Freq"},
    {.kind = kKnob, .x = 828, .y = 90, .tag = param::FlangerAmount, .container = kInPage2, .caption = "Amount"},
    {.kind = kKnob, .x = 882, .y = 90, .tag = param::FlangerWet, .container = kInPage2, .caption = "Wet"},
    {.kind = kKnob, .x = 936, .y = 90, .tag = param::Flanger4, .container = kInPage2, .caption = "Flng 4"},
    // Knob, Page2, y 162
    {.kind = kKnob, .x = 234, .y = 162, .tag = param::ChorusMinDelay, .container = kInPage2, .caption = "Min dly"},
    {.kind = kKnob, .x = 288, .y = 162, .tag = param::ChorusMaxDelay, .container = kInPage2, .caption = "Max dly"},
    {.kind = kKnob, .x = 342, .y = 162, .tag = param::ChorusRateLeft, .container = kInPage2, .caption = "Rate L"},
    {.kind = kKnob, .x = 396, .y = 162, .tag = param::ChorusRateRight, .container = kInPage2, .caption = "Rate R"},
    {.kind = kKnob, .x = 450, .y = 162, .tag = param::ChorusGain, .container = kInPage2, .caption = "Gain"},
    {.kind = kKnob, .x = 882, .y = 162, .tag = param::PhaserRate, .container = kInPage2, .caption = "Rate"},
    {.kind = kKnob, .x = 936, .y = 162, .tag = param::PhaserFeedback, .container = kInPage2, .caption = "Feedback"},
    // Knob, Page2, y 234
    {.kind = kKnob, .x = 342, .y = 234, .tag = param::DistortionGain, .container = kInPage2, .caption = "Gain"},
    {.kind = kKnob, .x = 396, .y = 234, .tag = param::DistortionBitDepth, .container = kInPage2, .caption = "Bits"},
    {.kind = kKnob, .x = 450, .y = 234, .tag = param::DistortionRate, .container = kInPage2, .caption = "Rate"},
    {.kind = kKnob, .x = 828, .y = 234, .tag = param::DelayLeft, .container = kInPage2, .caption = "Delay L"},
    {.kind = kKnob, .x = 882, .y = 234, .tag = param::DelayRight, .container = kInPage2, .caption = "Delay R"},
    {.kind = kKnob, .x = 936, .y = 234, .tag = param::DelayDecay, .container = kInPage2, .caption = "Decay"},
    // Knob, Page2, y 306
    {.kind = kKnob, .x = 234, .y = 306, .tag = param::ReverbRoom, .container = kInPage2, .caption = "Room"},
    {.kind = kKnob, .x = 288, .y = 306, .tag = param::ReverbDamp, .container = kInPage2, .caption = "Damp"},
    {.kind = kKnob, .x = 342, .y = 306, .tag = param::ReverbWet, .container = kInPage2, .caption = "Wet"},
    {.kind = kKnob, .x = 396, .y = 306, .tag = param::ReverbDry, .container = kInPage2, .caption = "Dry"},
    {.kind = kKnob, .x = 450, .y = 306, .tag = param::ReverbWidth, .container = kInPage2, .caption = "Width"},
    // HorizontalSlider, Page2, y 318
    {.kind = kHorizontalSlider, .x = 666, .y = 318, .tag = param::Eq100, .container = kInPage2, .caption = "100"},
    {.kind = kHorizontalSlider, .x = 864, .y = 318, .tag = param::Eq8000, .container = kInPage2, .caption = "8k"},
    // HorizontalSlider, Page2, y 336
    {.kind = kHorizontalSlider, .x = 666, .y = 336, .tag = param::Eq1000, .container = kInPage2, .caption = "1k"},
    {.kind = kHorizontalSlider, .x = 864, .y = 336, .tag = param::Eq12000, .container = kInPage2, .caption = "12k"},
    // HorizontalSlider, Page2, y 300
    {.kind = kHorizontalSlider, .x = 864, .y = 300, .tag = param::Eq4000, .container = kInPage2, .caption = "4k"},
    // OnOffButton, Page2, y 98
    {.kind = kOnOffButton, .x = 54, .y = 98, .tag = param::CombOn, .container = kInPage2, .caption = "On"},
    {.kind = kOnOffButton, .x = 540, .y = 98, .tag = param::FlangerOn, .container = kInPage2, .caption = "On"},
    // OnOffButton, Page2, y 170
    {.kind = kOnOffButton, .x = 54, .y = 170, .tag = param::ChorusOn, .container = kInPage2, .caption = "On"},
    {.kind = kOnOffButton, .x = 540, .y = 170, .tag = param::PhaserOn, .container = kInPage2, .caption = "On"},
    {.kind = kOnOffButton, .x = 836, .y = 170, .tag = param::PhaserSync, .container = kInPage2, .caption = "Sync"},
    // OnOffButton, Page2, y 242
    {.kind = kOnOffButton, .x = 54, .y = 242, .tag = param::DistortionOn, .container = kInPage2, .caption = "On"},
    {.kind = kOnOffButton, .x = 540, .y = 242, .tag = param::DelayOn, .container = kInPage2, .caption = "On"},
    // OnOffButton, Page2, y 314
    {.kind = kOnOffButton, .x = 54, .y = 314, .tag = param::ReverbOn, .container = kInPage2, .caption = "On"},
    {.kind = kOnOffButton, .x = 540, .y = 314, .tag = param::EqualiserOn, .container = kInPage2, .caption = "On"},
    // PopupMenu, Page2, y 102
    {.kind = kPopupMenu, .x = 270, .y = 102, .w = 60, .h = 14, .tag = param::CombMode, .entries = kCombModes, .container = kInPage2, .caption = "Mode"},
    // PopupMenu, Page2, y 246
    {.kind = kPopupMenu, .x = 270, .y = 246, .w = 60, .h = 14, .tag = param::DistortionType, .scale = 3.f, .entries = kDistortionTypes, .container = kInPage2, .caption = "Type"},
    // PopupMenu, Page2, y 102
    {.kind = kPopupMenu, .x = 391, .y = 102, .w = 20, .h = 14, .tag = param::CombLfo, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage2, .caption = "LFO"},
    {.kind = kPopupMenu, .x = 414, .y = 102, .w = 20, .h = 14, .tag = param::CombEnv, .scale = 4.f, .entries = kModulatorSlots, .container = kInPage2, .caption = "Env"},
    // PopupMenu, Page2, y 10
    {.kind = kPopupMenu, .x = 378, .y = 10, .w = 60, .h = 14, .tag = param::ArpMode, .scale = 3.f, .entries = kArpModes, .container = kInPage2, .caption = "Mode"},
    {.kind = kPopupMenu, .x = 522, .y = 10, .w = 60, .h = 14, .tag = param::ArpTime, .entries = kArpTimings, .container = kInPage2, .caption = "Timing"},
    {.kind = kPopupMenu, .x = 594, .y = 10, .w = 60, .h = 14, .tag = param::ArpLength, .scale = 31.f, .entries = kArpLengths, .container = kInPage2, .caption = "Length"},
    {.kind = kPopupMenu, .x = 666, .y = 10, .w = 60, .h = 14, .tag = param::ArpOctaveDirection, .entries = kArpOctaveDirections, .container = kInPage2, .caption = "Oct dir"},
    {.kind = kPopupMenu, .x = 738, .y = 10, .w = 60, .h = 14, .tag = param::ArpNoteOrder, .scale = 3.f, .entries = kArpNoteOrders, .container = kInPage2, .caption = "Order"},
    {.kind = kPopupMenu, .x = 810, .y = 10, .w = 60, .h = 14, .tag = param::ArpMaxNotes, .scale = 15.f, .entries = kNoteCounts, .container = kInPage2, .caption = "Max notes"},
    {.kind = kPopupMenu, .x = 882, .y = 10, .w = 60, .h = 14, .tag = param::ArpOctaveRange, .scale = 7.f, .entries = kArpOctaveRanges, .container = kInPage2, .caption = "Octaves"},
    // OnOffButton, Page2, y 8
    {.kind = kOnOffButton, .x = 964, .y = 8, .tag = param::ArpPatternReset, .container = kInPage2, .caption = "Reset"},
    // OnOffButton, Page2, y 46
    {.kind = kOnOffButton, .x = 360, .y = 46, .tag = param::ArpPattern1, .container = kInPage2, .caption = "1"},
    {.kind = kOnOffButton, .x = 379, .y = 46, .tag = param::ArpPattern1 + 1, .container = kInPage2, .caption = "2"},
    {.kind = kOnOffButton, .x = 398, .y = 46, .tag = param::ArpPattern1 + 2, .container = kInPage2, .caption = "3"},
    {.kind = kOnOffButton, .x = 417, .y = 46, .tag = param::ArpPattern1 + 3, .container = kInPage2, .caption = "4"},
    {.kind = kOnOffButton, .x = 437, .y = 46, .tag = param::ArpPattern1 + 4, .container = kInPage2, .caption = "5"},
    {.kind = kOnOffButton, .x = 456, .y = 46, .tag = param::ArpPattern1 + 5, .container = kInPage2, .caption = "6"},
    {.kind = kOnOffButton, .x = 475, .y = 46, .tag = param::ArpPattern1 + 6, .container = kInPage2, .caption = "7"},
    {.kind = kOnOffButton, .x = 494, .y = 46, .tag = param::ArpPattern1 + 7, .container = kInPage2, .caption = "8"},
    {.kind = kOnOffButton, .x = 513, .y = 46, .tag = param::ArpPattern1 + 8, .container = kInPage2, .caption = "9"},
    {.kind = kOnOffButton, .x = 532, .y = 46, .tag = param::ArpPattern1 + 9, .container = kInPage2, .caption = "10"},
    {.kind = kOnOffButton, .x = 551, .y = 46, .tag = param::ArpPattern1 + 10, .container = kInPage2, .caption = "11"},
    {.kind = kOnOffButton, .x = 570, .y = 46, .tag = param::ArpPattern1 + 11, .container = kInPage2, .caption = "12"},
    {.kind = kOnOffButton, .x = 589, .y = 46, .tag = param::ArpPattern1 + 12, .container = kInPage2, .caption = "13"},
    {.kind = kOnOffButton, .x = 608, .y = 46, .tag = param::ArpPattern1 + 13, .container = kInPage2, .caption = "14"},
    {.kind = kOnOffButton, .x = 627, .y = 46, .tag = param::ArpPattern1 + 14, .container = kInPage2, .caption = "15"},
    {.kind = kOnOffButton, .x = 646, .y = 46, .tag = param::ArpPattern1 + 15, .container = kInPage2, .caption = "16"},
    {.kind = kOnOffButton, .x = 665, .y = 46, .tag = param::ArpPattern1 + 16, .container = kInPage2, .caption = "17"},
    {.kind = kOnOffButton, .x = 684, .y = 46, .tag = param::ArpPattern1 + 17, .container = kInPage2, .caption = "18"},
    {.kind = kOnOffButton, .x = 703, .y = 46, .tag = param::ArpPattern1 + 18, .container = kInPage2, .caption = "19"},
    {.kind = kOnOffButton, .x = 722, .y = 46, .tag = param::ArpPattern1 + 19, .container = kInPage2, .caption = "20"},
    {.kind = kOnOffButton, .x = 741, .y = 46, .tag = param::ArpPattern1 + 20, .container = kInPage2, .caption = "21"},
    {.kind = kOnOffButton, .x = 760, .y = 46, .tag = param::ArpPattern1 + 21, .container = kInPage2, .caption = "22"},
    {.kind = kOnOffButton, .x = 779, .y = 46, .tag = param::ArpPattern1 + 22, .container = kInPage2, .caption = "23"},
    {.kind = kOnOffButton, .x = 798, .y = 46, .tag = param::ArpPattern1 + 23, .container = kInPage2, .caption = "24"},
    {.kind = kOnOffButton, .x = 817, .y = 46, .tag = param::ArpPattern1 + 24, .container = kInPage2, .caption = "25"},
    {.kind = kOnOffButton, .x = 836, .y = 46, .tag = param::ArpPattern1 + 25, .container = kInPage2, .caption = "26"},
    {.kind = kOnOffButton, .x = 855, .y = 46, .tag = param::ArpPattern1 + 26, .container = kInPage2, .caption = "27"},
    {.kind = kOnOffButton, .x = 874, .y = 46, .tag = param::ArpPattern1 + 27, .container = kInPage2, .caption = "28"},
    {.kind = kOnOffButton, .x = 893, .y = 46, .tag = param::ArpPattern1 + 28, .container = kInPage2, .caption = "29"},
    {.kind = kOnOffButton, .x = 912, .y = 46, .tag = param::ArpPattern1 + 29, .container = kInPage2, .caption = "30"},
    {.kind = kOnOffButton, .x = 931, .y = 46, .tag = param::ArpPattern1 + 30, .container = kInPage2, .caption = "31"},
    {.kind = kOnOffButton, .x = 950, .y = 46, .tag = param::ArpPattern1 + 31, .container = kInPage2, .caption = "32"},
    {.kind = kLayoutEnd, .x = 0, .y = 0, .tag = 0, .scale = 0.f, .container = 0, .caption = ""},
};
