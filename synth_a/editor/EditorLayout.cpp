// Generated from the layout of the editor window; one row per control.
#include "EditorLayout.h"

namespace {

constexpr const char* kList1 = "1;2;3;4;5;6;7;8;9;10;11;12";
constexpr const char* kList2 = "1;2;3;4;5;6;7;8;9";
constexpr const char* kList3 = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16";
constexpr const char* kList4 = "serial;parallel";
constexpr const char* kList5 = "off;sine;saw up;saw down;pulse;tri;wave1;wave2;wave3;wave4;wave5;wave6;wave7;wave8";
constexpr const char* kList6 = "off;1;2;3;4";
constexpr const char* kList7 = "eq power;linear";
constexpr const char* kList8 = "-8;-7;-6;-5;-4;-3;-2;-1;0;1;2;3;4;5;6;7;8";
constexpr const char* kList9 = "-12;-11;-10;-9;-8;-7;-6;-5;-4;-3;-2;-1;0;1;2;3;4;5;6;7;8;9;10;11;12";
constexpr const char* kList10 = "acc;ring;fm";
constexpr const char* kList11 = "off;white;pink";
constexpr const char* kList12 = "zero;acc;mul";
constexpr const char* kList13 = "additive;subtractive";
constexpr const char* kList14 = "Clipper;Soft;Hard;Drive";
constexpr const char* kList15 = "Off;On;OneShot;Hold";
constexpr const char* kList16 = "Midi;User";
constexpr const char* kList17 = "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32";
constexpr const char* kList18 = "Up;Down";
constexpr const char* kList19 = "As played;Reversed;High to low;Low to high";
constexpr const char* kList20 = "1;2;3;4;5;6;7;8";

}  // namespace

const ControlLayoutEntry kControlLayout[kControlLayoutRows + 1] = {
    // Knob, Frame, y 18
    {kKnob, 90, 18, 0, 0, 0, 1.f, "", kInFrame, "Gain"},  // Gain
    {kKnob, 144, 18, 0, 0, 3, 1.f, "", kInFrame, "Glide"},  // Glide
    {kKnob, 252, 18, 0, 0, 4, 1.f, "", kInFrame, "Detune"},  // UniS_Det
    {kKnob, 306, 18, 0, 0, 242, 1.f, "", kInFrame, "Spread"},  // UniS_Spr
    // OnOffButton, Frame, y 26
    {kOnOffButton, 360, 26, 0, 0, 243, 1.f, "", kInFrame, "Sync"},  // UniS_Syn
    // PopupMenu, Frame, y 102, list 1
    {kPopupMenu, 90, 102, 20, 14, 6, 11.f, kList1, kInFrame, "PW semi"},  // PWSemi
    // Knob, Frame, y 90
    {kKnob, 198, 90, 0, 0, 7, 1.f, "", kInFrame, "Vibrato"},  // MOD:Vibr
    {kKnob, 252, 90, 0, 0, 8, 1.f, "", kInFrame, "Glide"},  // MOD:Glid
    {kKnob, 306, 90, 0, 0, 9, 1.f, "", kInFrame, "LP freq"},  // MOD:LPFr
    {kKnob, 360, 90, 0, 0, 10, 1.f, "", kInFrame, "LP res"},  // MOD:LPRs
    {kKnob, 414, 90, 0, 0, 11, 1.f, "", kInFrame, "HP freq"},  // MOD:HPFr
    {kKnob, 468, 90, 0, 0, 12, 1.f, "", kInFrame, "HP res"},  // MOD:HPRs
    {kKnob, 522, 90, 0, 0, 13, 1.f, "", kInFrame, "BP freq"},  // MOD:BPFr
    {kKnob, 576, 90, 0, 0, 14, 1.f, "", kInFrame, "BP Q"},  // MOD:BPQ
    {kKnob, 630, 90, 0, 0, 15, 1.f, "", kInFrame, "NT freq"},  // MOD:NTFr
    {kKnob, 684, 90, 0, 0, 16, 1.f, "", kInFrame, "NT Q"},  // MOD:NTQ
    // PopupMenu, Frame, y 30, list 2
    {kPopupMenu, 200, 30, 15, 14, 5, 8.f, kList2, kInFrame, "Count"},  // UniS_Cnt
    // PopupMenu, Frame, y 30, list 3
    {kPopupMenu, 424, 30, 20, 14, 2, 15.f, kList3, kInFrame, "Poly"},  // MaxPoly
    // PopupMenu, Frame, y 30, list 4
    {kPopupMenu, 482, 30, 48, 14, 1, 1.f, kList4, kInFrame, "Routing"},  // Filterm
    // Knob, Page1, y 18
    {kKnob, 90, 18, 0, 0, 26, 1.f, "", kInPage1, "Amp"},  // O1:Ampl
    {kKnob, 198, 18, 0, 0, 19, 1.f, "", kInPage1, "Drive"},  // O1:Drive
    {kKnob, 576, 18, 0, 0, 20, 1.f, "", kInPage1, "PW"},  // O1:PW
    {kKnob, 630, 18, 0, 0, 21, 1.f, "", kInPage1, "PWM"},  // O1:PWM
    {kKnob, 684, 18, 0, 0, 24, 1.f, "", kInPage1, "Keytrack"},  // O1:Keytr
    {kKnob, 792, 18, 0, 0, 22, 1.f, "", kInPage1, "Phase L"},  // O1:PhasL
    {kKnob, 846, 18, 0, 0, 23, 1.f, "", kInPage1, "Phase R"},  // O1:PhasR
    {kKnob, 900, 18, 0, 0, 34, 1.f, "", kInPage1, "Det L"},  // O1:DetL
    {kKnob, 954, 18, 0, 0, 35, 1.f, "", kInPage1, "Det R"},  // O1:DetR
    {kKnob, 252, 18, 0, 0, 29, 1.f, "", kInPage1, "Pitch"},  // O1:Pitch
    {kKnob, 360, 18, 0, 0, 36, 1.f, "", kInPage1, "Pan"},  // O1:Pan
    // Knob, Page1, y 90
    {kKnob, 90, 90, 0, 0, 49, 1.f, "", kInPage1, "Amp"},  // O2:Ampl
    {kKnob, 198, 90, 0, 0, 42, 1.f, "", kInPage1, "Drive"},  // O2:Drive
    {kKnob, 576, 90, 0, 0, 43, 1.f, "", kInPage1, "PW"},  // O2:PW
    {kKnob, 630, 90, 0, 0, 44, 1.f, "", kInPage1, "PWM"},  // O2:PWM
    {kKnob, 684, 90, 0, 0, 47, 1.f, "", kInPage1, "Keytrack"},  // O2:Keytr
    {kKnob, 738, 90, 0, 0, 48, 1.f, "", kInPage1, "FM"},  // O2:FMStr
    {kKnob, 792, 90, 0, 0, 45, 1.f, "", kInPage1, "Phase L"},  // O2:PhasL
    {kKnob, 846, 90, 0, 0, 46, 1.f, "", kInPage1, "Phase R"},  // O2:PhasR
    {kKnob, 900, 90, 0, 0, 57, 1.f, "", kInPage1, "Det L"},  // O2:DetL
    {kKnob, 954, 90, 0, 0, 58, 1.f, "", kInPage1, "Det R"},  // O2:DetR
    {kKnob, 252, 90, 0, 0, 52, 1.f, "", kInPage1, "Pitch"},  // O2:Pitch
    {kKnob, 360, 90, 0, 0, 59, 1.f, "", kInPage1, "Pan"},  // O2:Pan
    // Knob, Page1, y 162
    {kKnob, 90, 162, 0, 0, 72, 1.f, "", kInPage1, "Amp"},  // O3:Ampl
    {kKnob, 198, 162, 0, 0, 65, 1.f, "", kInPage1, "Drive"},  // O3:Drive
    {kKnob, 576, 162, 0, 0, 66, 1.f, "", kInPage1, "PW"},  // O3:PW
    {kKnob, 630, 162, 0, 0, 67, 1.f, "", kInPage1, "PWM"},  // O3:PWM
    {kKnob, 684, 162, 0, 0, 70, 1.f, "", kInPage1, "Keytrack"},  // O3:Keytr
    {kKnob, 738, 162, 0, 0, 71, 1.f, "", kInPage1, "FM"},  // O3:FMStr
    {kKnob, 792, 162, 0, 0, 68, 1.f, "", kInPage1, "Phase L"},  // O3:PhasL
    {kKnob, 846, 162, 0, 0, 69, 1.f, "", kInPage1, "Phase R"},  // O3:PhasR
    {kKnob, 900, 162, 0, 0, 80, 1.f, "", kInPage1, "Det L"},  // O3:DetL
    {kKnob, 954, 162, 0, 0, 81, 1.f, "", kInPage1, "Det R"},  // O3:DetR
    {kKnob, 252, 162, 0, 0, 75, 1.f, "", kInPage1, "Pitch"},  // O3:Pitch
    {kKnob, 360, 162, 0, 0, 82, 1.f, "", kInPage1, "Pan"},  // O3:Pan
    // Knob, Page1, y 234
    {kKnob, 108, 234, 0, 0, 87, 1.f, "", kInPage1, "Amp"},  // Noiseamp
    {kKnob, 216, 234, 0, 0, 90, 1.f, "", kInPage1, "Pan"},  // NoisePan
    // Knob, Page1, y 324
    {kKnob, 108, 324, 0, 0, 138, 1.f, "", kInPage1, "Rate"},  // LFO1Rate
    {kKnob, 216, 324, 0, 0, 142, 1.f, "", kInPage1, "Rate"},  // LFO2Rate
    {kKnob, 324, 324, 0, 0, 146, 1.f, "", kInPage1, "Rate"},  // LFO3Rate
    {kKnob, 432, 324, 0, 0, 150, 1.f, "", kInPage1, "Rate"},  // LFO4Rate
    // Knob, Page1, y 378
    {kKnob, 108, 378, 0, 0, 139, 1.f, "", kInPage1, "Depth"},  // LFO1Dep
    {kKnob, 216, 378, 0, 0, 143, 1.f, "", kInPage1, "Depth"},  // LFO2Dep
    {kKnob, 324, 378, 0, 0, 147, 1.f, "", kInPage1, "Depth"},  // LFO3Dep
    {kKnob, 432, 378, 0, 0, 151, 1.f, "", kInPage1, "Depth"},  // LFO4Dep
    // Knob, Page1, y 450
    {kKnob, 72, 450, 0, 0, 177, 1.f, "", kInPage1, "Cutoff"},  // LPCutoff
    {kKnob, 162, 450, 0, 0, 178, 1.f, "", kInPage1, "Reso"},  // LPReson
    {kKnob, 306, 450, 0, 0, 184, 1.f, "", kInPage1, "Cutoff"},  // HPCutoff
    {kKnob, 396, 450, 0, 0, 185, 1.f, "", kInPage1, "Reso"},  // HPReson
    {kKnob, 540, 450, 0, 0, 191, 1.f, "", kInPage1, "Freq"},  // BPFreq
    {kKnob, 630, 450, 0, 0, 192, 1.f, "", kInPage1, "Gain"},  // BPGain
    {kKnob, 684, 450, 0, 0, 193, 1.f, "", kInPage1, "Q"},  // BPQ
    {kKnob, 774, 450, 0, 0, 197, 1.f, "", kInPage1, "Freq"},  // NTFreq
    {kKnob, 864, 450, 0, 0, 198, 1.f, "", kInPage1, "Q"},  // NTQ
    // PopupMenu, Page1, y 34, list 5
    {kPopupMenu, 40, 34, 40, 14, 18, 13.f, kList5, kInPage1, "Wave"},  // O1:Wavef
    // PopupMenu, Page1, y 30, list 6
    {kPopupMenu, 135, 30, 20, 14, 27, 4.f, kList6, kInPage1, "LFO"},  // O1:ALFO
    {kPopupMenu, 162, 30, 20, 14, 28, 4.f, kList6, kInPage1, "Env"},  // O1:AEnv
    {kPopupMenu, 297, 30, 20, 14, 30, 4.f, kList6, kInPage1, "LFO"},  // O1:PLFO
    {kPopupMenu, 324, 30, 20, 14, 31, 4.f, kList6, kInPage1, "Env"},  // O1:PEnv
    {kPopupMenu, 405, 30, 20, 14, 38, 4.f, kList6, kInPage1, "LFO"},  // O1:PLFO
    {kPopupMenu, 432, 30, 20, 14, 39, 4.f, kList6, kInPage1, "Env"},  // O1:PEnv
    // PopupMenu, Page1, y 30, list 7
    {kPopupMenu, 460, 30, 55, 14, 37, 1.f, kList7, kInPage1, "Pan law"},  // O1:PRule
    // PopupMenu, Page1, y 30, list 8
    {kPopupMenu, 524, 30, 20, 14, 32, 16.f, kList8, kInPage1, "Oct"},  // O1:Oct
    // PopupMenu, Page1, y 30, list 9
    {kPopupMenu, 551, 30, 20, 14, 33, 24.f, kList9, kInPage1, "Semi"},  // O1:Semi
    // PopupMenu, Page1, y 90, list 10
    {kPopupMenu, 40, 90, 40, 14, 40, 2.f, kList10, kInPage1, "Combine"},  // O2:Combn
    // PopupMenu, Page1, y 106, list 5
    {kPopupMenu, 40, 106, 40, 14, 41, 13.f, kList5, kInPage1, "Wave"},  // O2:Wavef
    // PopupMenu, Page1, y 102, list 6
    {kPopupMenu, 135, 102, 20, 14, 50, 4.f, kList6, kInPage1, "LFO"},  // O2:ALFO
    {kPopupMenu, 162, 102, 20, 14, 51, 4.f, kList6, kInPage1, "Env"},  // O2:AEnv
    {kPopupMenu, 297, 102, 20, 14, 53, 4.f, kList6, kInPage1, "LFO"},  // O2:PLFO
    {kPopupMenu, 324, 102, 20, 14, 54, 4.f, kList6, kInPage1, "Env"},  // O2:PEnv
    {kPopupMenu, 405, 102, 20, 14, 61, 4.f, kList6, kInPage1, "LFO"},  // O2:PLFO
    {kPopupMenu, 432, 102, 20, 14, 62, 4.f, kList6, kInPage1, "Env"},  // O2:PEnv
    // PopupMenu, Page1, y 102, list 7
    {kPopupMenu, 460, 102, 55, 14, 60, 1.f, kList7, kInPage1, "Pan law"},  // O2:PRule
    // PopupMenu, Page1, y 102, list 8
    {kPopupMenu, 524, 102, 20, 14, 55, 16.f, kList8, kInPage1, "Oct"},  // O2:Oct
    // PopupMenu, Page1, y 102, list 9
    {kPopupMenu, 551, 102, 20, 14, 56, 24.f, kList9, kInPage1, "Semi"},  // O2:Semi
    // PopupMenu, Page1, y 162, list 10
    {kPopupMenu, 40, 162, 40, 14, 63, 2.f, kList10, kInPage1, "Combine"},  // O3:Combn
    // PopupMenu, Page1, y 178, list 5
    {kPopupMenu, 40, 178, 40, 14, 64, 13.f, kList5, kInPage1, "Wave"},  // O3:Wavef
    // PopupMenu, Page1, y 174, list 6
    {kPopupMenu, 135, 174, 20, 14, 73, 4.f, kList6, kInPage1, "LFO"},  // O3:ALFO
    {kPopupMenu, 162, 174, 20, 14, 74, 4.f, kList6, kInPage1, "Env"},  // O3:AEnv
    {kPopupMenu, 297, 174, 20, 14, 76, 4.f, kList6, kInPage1, "LFO"},  // O3:PLFO
    {kPopupMenu, 324, 174, 20, 14, 77, 4.f, kList6, kInPage1, "Env"},  // O3:PEnv
    {kPopupMenu, 405, 174, 20, 14, 84, 4.f, kList6, kInPage1, "LFO"},  // O3:PLFO
    {kPopupMenu, 432, 174, 20, 14, 85, 4.f, kList6, kInPage1, "Env"},  // O3:PEnv
    // PopupMenu, Page1, y 174, list 7
    {kPopupMenu, 460, 174, 55, 14, 83, 1.f, kList7, kInPage1, "Pan law"},  // O3:PRule
    // PopupMenu, Page1, y 174, list 8
    {kPopupMenu, 524, 174, 20, 14, 78, 16.f, kList8, kInPage1, "Oct"},  // O3:Oct
    // PopupMenu, Page1, y 174, list 9
    {kPopupMenu, 551, 174, 20, 14, 79, 24.f, kList9, kInPage1, "Semi"},  // O3:Semi
    // PopupMenu, Page1, y 246, list 11
    {kPopupMenu, 58, 246, 40, 14, 86, 2.f, kList11, kInPage1, "Noise"},  // Noisemd.
    // PopupMenu, Page1, y 246, list 6
    {kPopupMenu, 153, 246, 20, 14, 88, 4.f, kList6, kInPage1, "LFO"},  // NAmpLFO
    {kPopupMenu, 180, 246, 20, 14, 89, 4.f, kList6, kInPage1, "Env"},  // NAmpEnv
    {kPopupMenu, 261, 246, 20, 14, 92, 4.f, kList6, kInPage1, "LFO"},  // NPanLFO
    {kPopupMenu, 288, 246, 20, 14, 93, 4.f, kList6, kInPage1, "Env"},  // NPanEnv
    // PopupMenu, Page1, y 246, list 7
    {kPopupMenu, 316, 246, 55, 14, 91, 1.f, kList7, kInPage1, "Pan law"},  // NPanRule
    // PopupMenu, Page1, y 462, list 6
    {kPopupMenu, 113, 462, 20, 14, 179, 4.f, kList6, kInPage1, "LFO"},  // LPCutLFO
    {kPopupMenu, 136, 462, 20, 14, 180, 4.f, kList6, kInPage1, "Env"},  // LPCutEnv
    {kPopupMenu, 203, 462, 20, 14, 181, 4.f, kList6, kInPage1, "LFO"},  // LPResLFO
    {kPopupMenu, 226, 462, 20, 14, 182, 4.f, kList6, kInPage1, "Env"},  // LPResEnv
    {kPopupMenu, 347, 462, 20, 14, 186, 4.f, kList6, kInPage1, "LFO"},  // HPCutLFO
    {kPopupMenu, 370, 462, 20, 14, 187, 4.f, kList6, kInPage1, "Env"},  // HPCutEnv
    {kPopupMenu, 437, 462, 20, 14, 188, 4.f, kList6, kInPage1, "LFO"},  // HPResLFO
    {kPopupMenu, 460, 462, 20, 14, 189, 4.f, kList6, kInPage1, "Env"},  // HPResEnv
    {kPopupMenu, 581, 462, 20, 14, 194, 4.f, kList6, kInPage1, "LFO"},  // BPFrqLFO
    {kPopupMenu, 604, 462, 20, 14, 195, 4.f, kList6, kInPage1, "Env"},  // BPFrqEnv
    {kPopupMenu, 815, 462, 20, 14, 199, 4.f, kList6, kInPage1, "LFO"},  // NTFrqLFO
    {kPopupMenu, 838, 462, 20, 14, 200, 4.f, kList6, kInPage1, "Env"},  // NTFrqEnv
    // PopupMenu, Page1, y 336, list 5
    {kPopupMenu, 54, 336, 40, 14, 136, 13.f, kList5, kInPage1, "Wave"},  // LFO1Wave
    {kPopupMenu, 162, 336, 40, 14, 140, 13.f, kList5, kInPage1, "Wave"},  // LFO2Wave
    {kPopupMenu, 270, 336, 40, 14, 144, 13.f, kList5, kInPage1, "Wave"},  // LFO3Wave
    {kPopupMenu, 378, 336, 40, 14, 148, 13.f, kList5, kInPage1, "Wave"},  // LFO4Wave
    // PopupMenu, Page1, y 320, list 12
    {kPopupMenu, 162, 320, 40, 14, 239, 2.f, kList12, kInPage1, "Combine"},  // LFO2Cmb
    {kPopupMenu, 270, 320, 40, 14, 240, 2.f, kList12, kInPage1, "Combine"},  // LFO3Cmb
    {kPopupMenu, 378, 320, 40, 14, 241, 2.f, kList12, kInPage1, "Combine"},  // LFO4Cmb
    // OnOffButton, Page1, y 458
    {kOnOffButton, 40, 458, 0, 0, 176, 1.f, "", kInPage1, "On"},  // LP on
    {kOnOffButton, 274, 458, 0, 0, 183, 1.f, "", kInPage1, "On"},  // HP on
    {kOnOffButton, 508, 458, 0, 0, 190, 1.f, "", kInPage1, "On"},  // BP on
    {kOnOffButton, 742, 458, 0, 0, 196, 1.f, "", kInPage1, "On"},  // NT on
    // OnOffButton, Page1, y 386
    {kOnOffButton, 54, 386, 0, 0, 137, 1.f, "", kInPage1, "Retrig"},  // LFO1Retr
    {kOnOffButton, 162, 386, 0, 0, 141, 1.f, "", kInPage1, "Retrig"},  // LFO2Retr
    {kOnOffButton, 270, 386, 0, 0, 145, 1.f, "", kInPage1, "Retrig"},  // LFO3Retr
    {kOnOffButton, 378, 386, 0, 0, 149, 1.f, "", kInPage1, "Retrig"},  // LFO4Retr
    // VerticalSlider, Page1, y 242
    {kVerticalSlider, 496, 242, 0, 0, 152, 1.f, "", kInPage1, "A"},  // E1Attack
    {kVerticalSlider, 514, 242, 0, 0, 153, 1.f, "", kInPage1, "D"},  // E1Decay
    {kVerticalSlider, 532, 242, 0, 0, 154, 1.f, "", kInPage1, "S"},  // E1Sustain
    {kVerticalSlider, 550, 242, 0, 0, 155, 1.f, "", kInPage1, "R"},  // E1Release
    {kVerticalSlider, 568, 242, 0, 0, 156, 1.f, "", kInPage1, "Sh"},  // E1Shape
    {kVerticalSlider, 586, 242, 0, 0, 157, 1.f, "", kInPage1, "Am"},  // E1Amp
    {kVerticalSlider, 622, 242, 0, 0, 158, 1.f, "", kInPage1, "A"},  // E2Attack
    {kVerticalSlider, 640, 242, 0, 0, 159, 1.f, "", kInPage1, "D"},  // E2Decay
    {kVerticalSlider, 658, 242, 0, 0, 160, 1.f, "", kInPage1, "S"},  // E2Sustain
    {kVerticalSlider, 676, 242, 0, 0, 161, 1.f, "", kInPage1, "R"},  // E2Release
    {kVerticalSlider, 694, 242, 0, 0, 162, 1.f, "", kInPage1, "Sh"},  // E2Shape
    {kVerticalSlider, 712, 242, 0, 0, 163, 1.f, "", kInPage1, "Am"},  // E2Amp
    {kVerticalSlider, 748, 242, 0, 0, 164, 1.f, "", kInPage1, "A"},  // E3Attack
    {kVerticalSlider, 766, 242, 0, 0, 165, 1.f, "", kInPage1, "D"},  // E3Decay
    {kVerticalSlider, 784, 242, 0, 0, 166, 1.f, "", kInPage1, "S"},  // E3Sustain
    {kVerticalSlider, 802, 242, 0, 0, 167, 1.f, "", kInPage1, "R"},  // E3Release
    {kVerticalSlider, 820, 242, 0, 0, 168, 1.f, "", kInPage1, "Sh"},  // E3Shape
    {kVerticalSlider, 838, 242, 0, 0, 169, 1.f, "", kInPage1, "Am"},  // E3Amp
    {kVerticalSlider, 874, 242, 0, 0, 170, 1.f, "", kInPage1, "A"},  // E4Attack
    {kVerticalSlider, 892, 242, 0, 0, 171, 1.f, "", kInPage1, "D"},  // E4Decay
    {kVerticalSlider, 910, 242, 0, 0, 172, 1.f, "", kInPage1, "S"},  // E4Sustain
    {kVerticalSlider, 928, 242, 0, 0, 173, 1.f, "", kInPage1, "R"},  // E4Release
    {kVerticalSlider, 946, 242, 0, 0, 174, 1.f, "", kInPage1, "Sh"},  // E4Shape
    {kVerticalSlider, 964, 242, 0, 0, 175, 1.f, "", kInPage1, "Am"},  // E4Amp
    // Knob, Page2, y 90
    {kKnob, 342, 90, 0, 0, 203, 1.f, "", kInPage2, "Delay"},  // CmbDelay
    {kKnob, 450, 90, 0, 0, 204, 1.f, "", kInPage2, "Feedback"},  // CmbFeedb
    {kKnob, 774, 90, 0, 0, 245, 1.f, "", kInPage2, "Freq"},  // FlngFrq
    {kKnob, 828, 90, 0, 0, 246, 1.f, "", kInPage2, "Amount"},  // FlngAmp
    {kKnob, 882, 90, 0, 0, 247, 1.f, "", kInPage2, "Wet"},  // FlngWet
    {kKnob, 936, 90, 0, 0, 248, 1.f, "", kInPage2, "Flng 4"},  // Flng4
    // Knob, Page2, y 162
    {kKnob, 234, 162, 0, 0, 206, 1.f, "", kInPage2, "Min dly"},  // CSMinDl
    {kKnob, 288, 162, 0, 0, 207, 1.f, "", kInPage2, "Max dly"},  // CSMaxDl
    {kKnob, 342, 162, 0, 0, 208, 1.f, "", kInPage2, "Rate L"},  // CSRateL
    {kKnob, 396, 162, 0, 0, 209, 1.f, "", kInPage2, "Rate R"},  // CSRateR
    {kKnob, 450, 162, 0, 0, 210, 1.f, "", kInPage2, "Gain"},  // CSGain
    {kKnob, 882, 162, 0, 0, 213, 1.f, "", kInPage2, "Rate"},  // PhasRate
    {kKnob, 936, 162, 0, 0, 214, 1.f, "", kInPage2, "Feedback"},  // PhaseFB
    // Knob, Page2, y 234
    {kKnob, 342, 234, 0, 0, 217, 1.f, "", kInPage2, "Gain"},  // DistGain
    {kKnob, 396, 234, 0, 0, 218, 1.f, "", kInPage2, "Bits"},  // DistBitD
    {kKnob, 450, 234, 0, 0, 219, 1.f, "", kInPage2, "Rate"},  // DistRate
    {kKnob, 828, 234, 0, 0, 221, 1.f, "", kInPage2, "Delay L"},  // XDDelL
    {kKnob, 882, 234, 0, 0, 222, 1.f, "", kInPage2, "Delay R"},  // XDDelR
    {kKnob, 936, 234, 0, 0, 223, 1.f, "", kInPage2, "Decay"},  // XDDecay
    // Knob, Page2, y 306
    {kKnob, 234, 306, 0, 0, 225, 1.f, "", kInPage2, "Room"},  // RevRoom
    {kKnob, 288, 306, 0, 0, 226, 1.f, "", kInPage2, "Damp"},  // RevDamp
    {kKnob, 342, 306, 0, 0, 227, 1.f, "", kInPage2, "Wet"},  // RevWet
    {kKnob, 396, 306, 0, 0, 228, 1.f, "", kInPage2, "Dry"},  // RevDry
    {kKnob, 450, 306, 0, 0, 229, 1.f, "", kInPage2, "Width"},  // RevWidth
    // HorizontalSlider, Page2, y 318
    {kHorizontalSlider, 666, 318, 0, 0, 231, 1.f, "", kInPage2, "100"},  // EQ100
    {kHorizontalSlider, 864, 318, 0, 0, 234, 1.f, "", kInPage2, "8k"},  // EQ8000
    // HorizontalSlider, Page2, y 336
    {kHorizontalSlider, 666, 336, 0, 0, 232, 1.f, "", kInPage2, "1k"},  // EQ1000
    {kHorizontalSlider, 864, 336, 0, 0, 235, 1.f, "", kInPage2, "12k"},  // EQ12000
    // HorizontalSlider, Page2, y 300
    {kHorizontalSlider, 864, 300, 0, 0, 233, 1.f, "", kInPage2, "4k"},  // EQ4000
    // OnOffButton, Page2, y 98
    {kOnOffButton, 54, 98, 0, 0, 201, 1.f, "", kInPage2, "On"},  // CB on
    {kOnOffButton, 540, 98, 0, 0, 244, 1.f, "", kInPage2, "On"},  // FlngOn
    // OnOffButton, Page2, y 170
    {kOnOffButton, 54, 170, 0, 0, 205, 1.f, "", kInPage2, "On"},  // CSOn
    {kOnOffButton, 540, 170, 0, 0, 211, 1.f, "", kInPage2, "On"},  // PhasOn
    {kOnOffButton, 836, 170, 0, 0, 212, 1.f, "", kInPage2, "Sync"},  // PhasSync
    // OnOffButton, Page2, y 242
    {kOnOffButton, 54, 242, 0, 0, 215, 1.f, "", kInPage2, "On"},  // DistOn
    {kOnOffButton, 540, 242, 0, 0, 220, 1.f, "", kInPage2, "On"},  // XDOn
    // OnOffButton, Page2, y 314
    {kOnOffButton, 54, 314, 0, 0, 224, 1.f, "", kInPage2, "On"},  // RevOn
    {kOnOffButton, 540, 314, 0, 0, 230, 1.f, "", kInPage2, "On"},  // EQOn
    // PopupMenu, Page2, y 102, list 13
    {kPopupMenu, 270, 102, 60, 14, 202, 1.f, kList13, kInPage2, "Mode"},  // CombMode
    // PopupMenu, Page2, y 246, list 14
    {kPopupMenu, 270, 246, 60, 14, 216, 3.f, kList14, kInPage2, "Type"},  // DistType
    // PopupMenu, Page2, y 102, list 6
    {kPopupMenu, 391, 102, 20, 14, 236, 4.f, kList6, kInPage2, "LFO"},  // CombLfo
    {kPopupMenu, 414, 102, 20, 14, 237, 4.f, kList6, kInPage2, "Env"},  // CombEnv
    // PopupMenu, Page2, y 10, list 15
    {kPopupMenu, 378, 10, 60, 14, 94, 3.f, kList15, kInPage2, "Mode"},  // ArpMode
    // PopupMenu, Page2, y 10, list 16
    {kPopupMenu, 522, 10, 60, 14, 97, 1.f, kList16, kInPage2, "Timing"},  // ArpTime
    // PopupMenu, Page2, y 10, list 17
    {kPopupMenu, 594, 10, 60, 14, 98, 31.f, kList17, kInPage2, "Length"},  // ArpLen
    // PopupMenu, Page2, y 10, list 18
    {kPopupMenu, 666, 10, 60, 14, 99, 1.f, kList18, kInPage2, "Oct dir"},  // ArpODir
    // PopupMenu, Page2, y 10, list 19
    {kPopupMenu, 738, 10, 60, 14, 100, 3.f, kList19, kInPage2, "Order"},  // ArpNtOrd
    // PopupMenu, Page2, y 10, list 3
    {kPopupMenu, 810, 10, 60, 14, 101, 15.f, kList3, kInPage2, "Max notes"},  // ArpMaxNt
    // PopupMenu, Page2, y 10, list 20
    {kPopupMenu, 882, 10, 60, 14, 95, 7.f, kList20, kInPage2, "Octaves"},  // ArpOctRn
    // OnOffButton, Page2, y 8
    {kOnOffButton, 964, 8, 0, 0, 103, 1.f, "", kInPage2, "Reset"},  // ArpPatRs
    // OnOffButton, Page2, y 46
    {kOnOffButton, 360, 46, 0, 0, 104, 1.f, "", kInPage2, "1"},  // ArpPat1
    {kOnOffButton, 379, 46, 0, 0, 105, 1.f, "", kInPage2, "2"},  // ArpPat2
    {kOnOffButton, 398, 46, 0, 0, 106, 1.f, "", kInPage2, "3"},  // ArpPat3
    {kOnOffButton, 417, 46, 0, 0, 107, 1.f, "", kInPage2, "4"},  // ArpPat4
    {kOnOffButton, 437, 46, 0, 0, 108, 1.f, "", kInPage2, "5"},  // ArpPat5
    {kOnOffButton, 456, 46, 0, 0, 109, 1.f, "", kInPage2, "6"},  // ArpPat6
    {kOnOffButton, 475, 46, 0, 0, 110, 1.f, "", kInPage2, "7"},  // ArpPat7
    {kOnOffButton, 494, 46, 0, 0, 111, 1.f, "", kInPage2, "8"},  // ArpPat8
    {kOnOffButton, 513, 46, 0, 0, 112, 1.f, "", kInPage2, "9"},  // ArpPat9
    {kOnOffButton, 532, 46, 0, 0, 113, 1.f, "", kInPage2, "10"},  // ArpPat10
    {kOnOffButton, 551, 46, 0, 0, 114, 1.f, "", kInPage2, "11"},  // ArpPat11
    {kOnOffButton, 570, 46, 0, 0, 115, 1.f, "", kInPage2, "12"},  // ArpPat12
    {kOnOffButton, 589, 46, 0, 0, 116, 1.f, "", kInPage2, "13"},  // ArpPat13
    {kOnOffButton, 608, 46, 0, 0, 117, 1.f, "", kInPage2, "14"},  // ArpPat14
    {kOnOffButton, 627, 46, 0, 0, 118, 1.f, "", kInPage2, "15"},  // ArpPat15
    {kOnOffButton, 646, 46, 0, 0, 119, 1.f, "", kInPage2, "16"},  // ArpPat16
    {kOnOffButton, 665, 46, 0, 0, 120, 1.f, "", kInPage2, "17"},  // ArpPat17
    {kOnOffButton, 684, 46, 0, 0, 121, 1.f, "", kInPage2, "18"},  // ArpPat18
    {kOnOffButton, 703, 46, 0, 0, 122, 1.f, "", kInPage2, "19"},  // ArpPat19
    {kOnOffButton, 722, 46, 0, 0, 123, 1.f, "", kInPage2, "20"},  // ArpPat20
    {kOnOffButton, 741, 46, 0, 0, 124, 1.f, "", kInPage2, "21"},  // ArpPat21
    {kOnOffButton, 760, 46, 0, 0, 125, 1.f, "", kInPage2, "22"},  // ArpPat22
    {kOnOffButton, 779, 46, 0, 0, 126, 1.f, "", kInPage2, "23"},  // ArpPat23
    {kOnOffButton, 798, 46, 0, 0, 127, 1.f, "", kInPage2, "24"},  // ArpPat24
    {kOnOffButton, 817, 46, 0, 0, 128, 1.f, "", kInPage2, "25"},  // ArpPat25
    {kOnOffButton, 836, 46, 0, 0, 129, 1.f, "", kInPage2, "26"},  // ArpPat26
    {kOnOffButton, 855, 46, 0, 0, 130, 1.f, "", kInPage2, "27"},  // ArpPat27
    {kOnOffButton, 874, 46, 0, 0, 131, 1.f, "", kInPage2, "28"},  // ArpPat28
    {kOnOffButton, 893, 46, 0, 0, 132, 1.f, "", kInPage2, "29"},  // ArpPat29
    {kOnOffButton, 912, 46, 0, 0, 133, 1.f, "", kInPage2, "30"},  // ArpPat30
    {kOnOffButton, 931, 46, 0, 0, 134, 1.f, "", kInPage2, "31"},  // ArpPat31
    {kOnOffButton, 950, 46, 0, 0, 135, 1.f, "", kInPage2, "32"},  // ArpPat32
    {kLayoutEnd, 0, 0, 0, 0, 0, 0.f, "", 0, ""},
};
