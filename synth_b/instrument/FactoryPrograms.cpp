/*
 * Builds the bank of factory programs from a compact table of integer voicings, one row per
 * program. makeProgram turns a row into a ProgramRecord: continuous columns are divided by 127,
 * the high-pass by 8, switches and the signed -1/0/+1 columns become whole-number floats, bend
 * semitones become fractions of an octave, and the unison spread becomes a detune value centred on
 * 0.5. factoryPrograms builds all records once, on its first call, and from then on returns the
 * same array. factoryFamily reads only the family column, so looking up a sound's family never
 * builds the bank.
 */
#include "synth_b/instrument/FactoryPrograms.h"

namespace synth_b {

namespace {

using enum SoundFamily;

// One program as the factory voiced it. Continuous settings are counted in
// 1/127 steps of the control's range (as a panel with 128 positions per
// slider would set them); "hpf" in 1/8 steps (0..3); switches 0/1; "oc"
// (octave) and "pwM" (pulse-width source) -1/0/+1. The pitch-bend depth is
// in semitones and the unison spread in cents (the detune of the outermost
// unison voice). Everything not listed is the same in every program (see
// makeProgram).
struct FactoryVoicing {
    // Handed to setProgramName and to nothing else. Names repeat in the table ("Brass" at 0 and
    // 77, "High Strings" at 23 and 120, "Rocket Men" at 59 and 121, "Brass Ensemble" at 26 and
    // 97), so a program is identified by its index, not by its name.
    const char* name;
    // Read only by factoryFamily; makeProgram does not copy it into the ProgramRecord.
    SoundFamily family;
    // The rows are aggregate-initialised by position, so this member order must match the table's
    // column order exactly. Inserting, removing or swapping a field does not fail to compile; it
    // silently shifts every later value in all rows into the wrong setting. In the table, most
    // columns run 0..127, octave and pulse-width source -1..+1, high-pass 0..3, bend depth 0..12
    // semitones and spread 0..24 cents.
    int volume, octave, lfoRate, lfoDelay, dcoLfo, pwm, pwmMode, pulse, saw, subSwitch, sub, noise,
        hpf, vcfFrq, vcfRes, envInvert, vcfEnv, vcfLfo, vcfKbd, vcaGate, attack, decay, sustain,
        release, chorusI, chorusII, unisono, bendSemitones, unisonCents;
};

// Columns: family, volume, octave (+1 = an octave down), LFO rate and delay,
// DCO LFO depth, pulse width and its source (-1 LFO, 0 manual, +1 envelope),
// pulse, saw, sub switch and level, noise, high-pass, VCF cutoff, resonance,
// envelope invert, envelope depth, LFO depth, keyboard tracking, VCA gate
// mode, attack, decay, sustain, release, chorus I, chorus II, unisono,
// pitch-bend depth, unison spread.
//
// The cutoff is the fourth power of a fraction of the Nyquist frequency: at
// 44.1 kHz "frq" 35 is about 130 Hz, 49 about 500 Hz, 59 about 1 kHz, 70
// about 2 kHz, 83 about 4 kHz, 99 about 8 kHz, before keyboard tracking,
// envelope and LFO add to the fraction.
// Volumes are set so that a held chord of every sustained program plays at
// about the same loudness and no program clips with six notes at full
// velocity.
constexpr FactoryVoicing kVoicings[kProgramCount] = {
    // name                    family    vol oc lfR lfD dLf pwm pwM pul saw sbS sub noi hpf frq res inv env vLf kbd gat  A   D   S   R  cI cII uni bnd spr
    {"Brass",                    Brass,   108,-1, 20, 49,  0,102,  1,  0,  1,  0,  0,  0,  2, 35, 13,  0, 58,  0, 86,  0,  3, 49, 45, 32,  1,  0,  0,  0,  0},  // 0
    {"Brass Swell",              Brass,    67, 0, 64, 80,  8,  0,  0,  0,  1,  0,  0,  0,  1, 53, 12,  0, 88,  0, 64,  0,104, 96,104, 56,  1,  0,  0,  2,  0},  // 1
    {"Trumpet",                  Brass,   127, 0, 72, 60, 12,  0,  0,  0,  1,  0,  0,  0,  1, 57, 22,  0, 86,  0, 70,  0, 30, 62, 86, 26,  0,  0,  0,  2,  0},  // 2
    {"Flutes",                   Wind,     59,-1, 70, 72,  8,  0,  0,  1,  0,  0,  0, 10,  2, 75,  0,  0,  0,  0, 80,  0, 60, 70,112, 40,  1,  0,  0,  2,  0},  // 3
    {"Moving Strings",           Strings,  52, 0, 30,  0,  0, 92, -1,  1,  1,  0,  0,  0,  2, 71,  0,  0, 42,  0, 64,  0,112, 80,116, 76,  0,  1,  0,  2,  0},  // 4
    {"Brass & Strings",          Brass,    67, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 63,  8,  0, 81,  0, 64,  0, 84, 84,108, 62,  1,  0,  0,  2,  0},  // 5
    {"Choir",                    Pad,      51, 0, 62,  0,  6, 70, -1,  1,  0,  0,  0,  6,  3, 56, 34,  0, 27,  0, 64,  0,114, 80,120, 82,  0,  1,  0,  2,  0},  // 6
    {"Piano",                    Keys,    127, 0, 70,  0,  0,  0,  0,  0,  1,  1,100,  0,  1, 52,  0,  0, 88,  0, 92,  0,  0,100,  0, 36,  0,  0,  0,  2,  0},  // 7
    {"Organ I",                  Organ,    26, 0, 70,  0,  0,  0,  0,  1,  0,  1, 96,  0,  1, 81,  0,  0,  0,  0, 64,  1,  0,  0,127,  6,  1,  0,  0,  2,  0},  // 8
    {"Organ II",                 Organ,    41, 0, 80,  0,  8,  0,  0,  1,  1,  1, 70,  0,  1, 71,  0,  0,  0,  0, 64,  1,  0,  0,127,  8,  0,  1,  0,  2,  0},  // 9
    {"Combo Organ",              Organ,    85, 0, 84,  0, 12, 70,  0,  1,  0,  0,  0,  0,  2, 87, 20,  0,  0,  0, 64,  1,  0,  0,127,  6,  0,  0,  0,  2,  0},  // 10
    {"Calliope",                 Organ,    78,-1, 78,  0, 18,  0,  0,  1,  0,  0,  0, 20,  1, 74,  0,  0,  0,  0, 64,  1,  0,  0,127, 10,  0,  0,  0,  2,  0},  // 11
    {"Donald Pluck",             Pluck,   127, 0, 70,  0,  0, 80,  1,  1,  0,  0,  0,  0,  1, 35,100,  0, 95,  0, 64,  0,  0, 46,  0, 20,  0,  0,  0,  2,  0},  // 12
    {"Celeste* (1 oct. up)",     Bell,     90,-1, 70,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1, 63, 42,  0, 64,  0, 92,  0,  0, 86,  0, 72,  1,  0,  0,  2,  0},  // 13
    {"Elect. Piano I",           Keys,     92, 0, 70,  0,  0, 30,  0,  1,  0,  0,  0,  0,  1, 49, 10,  0, 90,  0, 80,  0,  0, 96, 20, 46,  1,  0,  0,  2,  0},  // 14
    {"Elect. Piano II",          Keys,     70, 0, 70,  0,  0,  0,  0,  1,  0,  1, 50,  0,  1, 44,  0,  0, 92,  0, 80,  0,  0, 92, 12, 42,  0,  1,  0,  2,  0},  // 15
    {"Clock Chimes* (1 oct. up)", Bell,     61,-1, 70,  0,  0,100,  0,  1,  1,  0,  0,  0,  1, 45,100,  0, 88,  0, 64,  0,  0,102,  0, 96,  1,  0,  0,  2,  0},  // 16
    {"Steel Drums",              Bell,     77, 0, 70,  0,  0, 50,  0,  1,  0,  1, 60,  0,  1, 40, 92,  0, 93,  0, 64,  0,  0, 62,  0, 46,  1,  0,  0,  2,  0},  // 17
    {"Xylophone",                Bell,    127,-1, 70,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1, 50, 72,  0, 80,  0, 92,  0,  0, 42,  0, 26,  0,  0,  0,  2,  0},  // 18
    {"Brass III",                Brass,    58, 0, 72, 70,  6, 40,  0,  1,  1,  0,  0,  0,  1, 53, 26,  0, 88,  0, 64,  0, 36, 72, 92, 30,  1,  0,  0,  2,  0},  // 19
    {"Fanfare",                  Brass,    74,-1, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 63, 30,  0, 74,  0, 64,  0, 26, 56, 86, 30,  0,  1,  0,  2,  0},  // 20
    {"Strings III",              Strings,  56, 0, 36,  0,  0, 80, -1,  1,  1,  0,  0,  0,  2, 76,  0,  0, 38,  0, 64,  0,108, 80,118, 70,  1,  0,  0,  2,  0},  // 21
    {"Pizzacato",                Pluck,   105, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  2, 44, 30,  0, 92,  0, 80,  0,  0, 42,  0, 20,  1,  0,  0,  2,  0},  // 22
    {"High Strings",             Strings,  58,-1, 70, 80,  8,  0,  0,  0,  1,  0,  0,  0,  3, 87,  0,  0,  0,  0, 64,  0,110, 80,116, 70,  0,  1,  0,  2,  0},  // 23
    {"Bass Clarinet",            Wind,     88, 1, 70, 70,  6,  0,  0,  1,  0,  0,  0,  0,  1, 49, 20,  0, 50,  0, 70,  0, 36, 80,110, 26,  0,  0,  0,  2,  0},  // 24
    {"English Horn",             Wind,    103, 0, 72, 60, 12, 72,  0,  1,  0,  0,  0,  0,  1, 53, 46,  0, 55,  0, 64,  0, 40, 80,106, 26,  0,  0,  0,  2,  0},  // 25
    {"Brass Ensemble",           Brass,    65, 0, 40,  0,  0, 60, -1,  1,  1,  0,  0,  0,  1, 56,  0,  0, 87,  0, 64,  0, 40, 76, 96, 40,  0,  1,  0,  2,  0},  // 26
    {"Guitar",                   Pluck,   109, 0, 70,  0,  0, 60,  0,  1,  1,  0,  0,  0,  1, 47, 26,  0, 91,  0, 80,  0,  0, 82,  0, 30,  1,  0,  0,  2,  0},  // 27
    {"Koto",                     Pluck,   127, 0, 70,  0,  0, 96,  0,  1,  0,  0,  0,  0,  1, 43, 72,  0, 93,  0, 80,  0,  0, 66,  0, 36,  0,  0,  0,  2,  0},  // 28
    {"Dark Pluck",               Pluck,   127, 0, 70,  0,  0,  0,  0,  0,  1,  1,100,  0,  1, 36, 50,  0, 80,  0, 60,  0,  0, 56,  0, 30,  0,  0,  0,  2,  0},  // 29
    {"Funky I",                  Pluck,   127, 0, 70,  0,  0,  0,  0,  0,  1,  1,100,  0,  1, 34, 96,  0, 99,  0, 50,  0,  0, 50, 10, 16,  0,  0,  0,  2,  0},  // 30
    {"Synth Bass I (unison)",    Bass,     90, 1, 70,  0,  0,  0,  0,  0,  1,  1, 90,  0,  0, 39, 50,  0, 95,  0, 60,  0,  0, 60, 30, 20,  0,  0,  1,  2, 16},  // 31
    {"Lead I",                   Lead,    113, 0, 76, 60, 16,  0,  0,  0,  1,  0,  0,  0,  1, 71, 40,  0, 74,  0, 64,  0, 10, 70,100, 30,  0,  0,  0,  5,  0},  // 32
    {"Lead II",                  Lead,     70, 0, 60,  0,  0, 80, -1,  1,  0,  1, 60,  0,  1, 63, 60,  0, 72,  0, 64,  0, 10, 70,110, 30,  0,  0,  0,  5,  0},  // 33
    {"Lead III",                 Lead,     79, 0, 76, 60, 14,  0,  0,  1,  1,  0,  0,  0,  1, 71, 30,  0, 74,  0, 64,  0,  8, 70,110, 30,  0,  0,  1,  5, 24},  // 34
    {"Funky II",                 Pluck,   116, 0, 70,  0,  0, 60,  0,  1,  0,  1, 80,  0,  1, 32,100,  0, 96,  0, 64,  0,  0, 46,  0, 20,  0,  0,  0,  2,  0},  // 35
    {"Synth Bass II",            Bass,    118, 1, 70,  0,  0,  0,  0,  1,  0,  1,100,  0,  0, 38, 60,  0, 89,  0, 64,  0,  0, 56, 40, 16,  0,  0,  0,  2,  0},  // 36
    {"Funky III",                Pluck,   127, 0, 70,  0,  0,  0,  0,  1,  1,  0,  0,  0,  1, 81,106,  1,100,  0, 64,  0,  0, 60, 20, 20,  0,  0,  0,  2,  0},  // 37
    {"Thud Wah",                 Bass,    127, 1, 70,  0,  0,  0,  0,  0,  1,  1, 80,  0,  0, 36, 90,  0,100,  0, 64,  0, 20, 70, 20, 26,  0,  0,  0,  2,  0},  // 38
    {"Going Up",                 Effect,   108, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 30,100,  0,112,  0, 64,  0,124,127,127, 60,  0,  0,  0, 12,  0},  // 39
    {"Piano II",                 Keys,    126, 0, 70,  0,  0, 50,  0,  1,  1,  0,  0,  0,  1, 52,  0,  0, 87,  0, 90,  0,  0, 98,  0, 40,  1,  0,  0,  2,  0},  // 40
    {"Piano Clav.",              Keys,    127, 0, 70,  0,  0, 90,  0,  1,  0,  0,  0,  0,  1, 49, 40,  0, 90,  0, 80,  0,  0, 70,  0, 16,  0,  0,  0,  2,  0},  // 41
    {"Frontier Organ",           Organ,    72, 0, 64,  0, 10,  0,  0,  1,  1,  0,  0,  0,  2, 63, 30,  0,  0,  0, 64,  1,  0,  0,127,  8,  1,  0,  0,  2,  0},  // 42
    {"Snare Drum (unison)",      Noise,    26, 0, 70,  0,  0,  0,  0,  1,  0,  0,  0,127,  3, 76, 20,  0, 67,  0, 64,  0,  0, 38,  0, 30,  0,  0,  1,  0, 20},  // 43
    {"Tom Toms (unison)",        Drum,     72, 1, 70,  0,  0,  0,  0,  1,  0,  1, 90, 30,  0, 38, 80,  0, 94,  0, 64,  0,  0, 50,  0, 40,  0,  0,  1,  2, 12},  // 44
    {"Timpani (unison)",         Drum,     95, 1, 70,  0,  0,  0,  0,  0,  1,  1,100, 10,  0, 36, 60,  0, 90,  0, 64,  0,  0, 80,  0, 80,  0,  0,  1,  2, 12},  // 45
    {"Shaker",                   Noise,    33, 0, 70,  0,  0,  0,  0,  0,  0,  0,  0,127,  3,102, 20,  0,  0,  0, 64,  0, 10, 30,  0, 20,  0,  0,  0,  0,  0},  // 46
    {"Synth Pad",                Pad,      50, 0, 30,  0,  0, 70, -1,  1,  1,  0,  0,  0,  1, 56, 30,  0, 56,  0, 64,  0,106,100,110, 86,  0,  1,  0,  2,  0},  // 47
    {"Sweep I",                  Pad,      50, 0, 30,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 40,100,  0, 36,109, 64,  0, 40, 80,110, 60,  1,  0,  0,  2,  0},  // 48
    {"Pluck Sweep",              Pluck,   117, 0, 20,  0,  0,  0,  0,  1,  1,  1, 90,  0,  1, 37, 90,  0, 94, 79, 64,  0,  0, 62,  0, 60,  0,  0,  0,  2,  0},  // 49
    {"Repeater",                 Effect,  127, 0, 88,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 35,100,  0, 25,111, 64,  0,  0, 80,110, 40,  0,  0,  0, 12,  0},  // 50
    {"Sweep II",                 Pad,      43, 0, 24,  0,  0, 80, -1,  1,  0,  0,  0,  0,  1, 40,110,  0, 27,109, 64,  0, 80, 90,120, 80,  0,  1,  0,  2,  0},  // 51
    {"Pluck Bell",               Bell,     66,-1, 70,  0,  0,100,  0,  1,  1,  0,  0,  0,  1, 41, 90,  0, 90,  0, 64,  0,  0, 86,  0, 80,  1,  0,  0,  2,  0},  // 52
    {"Dark Synth Piano",         Keys,    127, 0, 70,  0,  0,  0,  0,  0,  1,  1, 60,  0,  1, 36, 20,  0, 75,  0, 70,  0,  0,100,  0, 40,  0,  0,  0,  2,  0},  // 53
    {"Sustainer",                Pad,      69, 0, 70,  0,  0,  0,  0,  1,  1,  0,  0,  0,  1, 63,  0,  0, 47,  0, 64,  0, 20, 80,127,110,  1,  0,  0,  2,  0},  // 54
    {"Wah Release",              Effect,  120, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 31,100,  0, 91,  0, 64,  0,  0, 40,100,100,  0,  0,  0, 12,  0},  // 55
    {"Gong (play low chords)",   Bell,     55, 0, 90,  0, 10,  0,  0,  1,  1,  0,  0, 20,  1, 39,100,  0, 95,  0, 64,  0,  0,110,  0,110,  0,  1,  0,  2,  0},  // 56
    {"Drum Booms* (1 oct. down)", Drum,     62, 1, 70,  0,  0,  0,  0,  1,  0,  1,110,  0,  0, 34,110,  0, 93,  0, 64,  0,  0, 60,  0, 50,  0,  0,  0,  2,  0},  // 57
    {"Dust Storm",               Effect,   17, 0, 16,  0,  0,  0,  0,  0,  0,  0,  0,127,  1, 37,100,  0, 17,110, 64,  0,100,100,127,100,  0,  1,  0,  0,  0},  // 58
    {"Rocket Men",               Effect,   30, 0, 10,  0, 50,  0,  0,  0,  1,  0,  0,100,  1, 30,110,  0,108,  0, 64,  0,120,127,127, 90,  0,  0,  0, 12,  0},  // 59
    {"Hand Claps",               Noise,    39, 0, 70,  0,  0,  0,  0,  0,  0,  0,  0,127,  3, 63, 40,  0, 81,  0, 64,  0,  0, 30,  0, 26,  0,  0,  0,  0,  0},  // 60
    {"F X Sweep",                Effect,   41, 0, 50,  0,  0,  0,  0,  0,  1,  0,  0, 40,  1, 46,120,  0, 26,110, 64,  0, 20, 90,127, 80,  0,  1,  0, 12,  0},  // 61
    {"Strings",                  Strings,  63, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  2, 67,  0,  0, 36,  0, 64,  0,112, 80,118, 72,  1,  0,  0,  2,  0},  // 62
    {"Violin",                   Strings, 101, 0, 74, 60, 16,  0,  0,  0,  1,  0,  0,  0,  2, 67, 20,  0, 48,  0, 64,  0, 70, 80,115, 40,  0,  0,  0,  2,  0},  // 63
    {"Organ 1",                  Organ,    26, 0, 70,  0,  0,  0,  0,  1,  0,  1,100,  0,  1, 76,  0,  0,  0,  0, 64,  1,  0,  0,127,  6,  1,  0,  0,  2,  0},  // 64
    {"Harpsichord 1",            Keys,    127, 0, 70,  0,  0,100,  0,  1,  1,  0,  0,  0,  3, 67, 20,  0, 79,  0, 64,  0,  0, 76,  0, 30,  0,  0,  0,  2,  0},  // 65
    {"Recorder",                 Wind,    112,-1, 70, 70,  6,  0,  0,  1,  0,  0,  0,  6,  1, 55,  0,  0, 35,  0, 64,  0, 56, 80,115, 30,  0,  0,  0,  2,  0},  // 66
    {"Perc. Pluck",              Pluck,   127, 0, 70,  0,  0, 60,  0,  1,  0,  0,  0,  0,  1, 39, 80,  0, 95,  0, 64,  0,  0, 36,  0, 26,  0,  0,  0,  2,  0},  // 67
    {"Noise Sweep",              Effect,   29, 0, 20,  0,  0,  0,  0,  0,  0,  0,  0,127,  1, 37,110,  0, 17,110, 64,  0, 60, 90,127, 90,  0,  0,  0,  0,  0},  // 68
    {"Space Chimes",             Bell,     65,-1, 40,  0,  0,100,  0,  1,  1,  0,  0,  0,  1, 38,100,  0, 91, 40, 64,  0,  0,100,  0,110,  0,  1,  0,  2,  0},  // 69
    {"Nylon Guitar",             Pluck,   127, 0, 70,  0,  0, 20,  0,  1,  0,  0,  0,  0,  1, 41, 20,  0, 92,  0, 80,  0,  0, 80,  0, 36,  0,  0,  0,  2,  0},  // 70
    {"Orchestral Pad",           Pad,       90, 0, 70,  0,  0,  0,  0,  1,  1,  0,  0,  0,  2, 63,  0,  0, 47,  0, 64,  0,110, 90,116, 90,  0,  1,  0,  2,  0},  // 71
    {"Bright Pluck",             Pluck,   127, 0, 70,  0,  0, 30,  0,  1,  1,  0,  0,  0,  2, 56, 60,  0, 87,  0, 64,  0,  0, 50,  0, 30,  0,  0,  0,  2,  0},  // 72
    {"Organ Bell",               Bell,     45, 0, 70,  0,  0,  0,  0,  1,  0,  1, 70,  0,  1, 56, 50,  0, 87,  0, 64,  0,  0,100, 60, 70,  1,  0,  0,  2,  0},  // 73
    {"Accordion",                Organ,    46, 0, 80,  0, 10, 50,  0,  1,  1,  0,  0,  0,  1, 67, 20,  0,  0,  0, 64,  1,  0,  0,127, 10,  0,  1,  0,  2,  0},  // 74
    {"FX Rise 1",                Effect,   75, 0, 10,  0, 30,  0,  0,  0,  1,  0,  0, 30,  1, 29,110,  0,112,  0, 64,  0,124,127,127, 80,  0,  0,  0, 12,  0},  // 75
    {"FX Rise 2",                Effect,   39, 0, 70,  0,  0, 80, -1,  1,  0,  0,  0, 60,  1, 28,120,  0,112,  0, 64,  0,126,127,127,100,  0,  1,  0, 12,  0},  // 76
    {"Brass",                    Brass,    76, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 53, 16,  0, 88,  0, 64,  0, 40, 70, 90, 36,  1,  0,  0,  2,  0},  // 77
    {"Helicopter",               Effect,   37, 1, 90,  0,  0,  0,  0,  0,  0,  1, 80,127,  0, 41, 70,  0,  0,110, 64,  0, 20, 80,127, 60,  0,  0,  0, 12,  0},  // 78
    {"Lute",                     Pluck,   112, 0, 70,  0,  0, 80,  0,  1,  0,  0,  0,  0,  1, 43, 40,  0, 93,  0, 80,  0,  0, 70,  0, 40,  1,  0,  0,  2,  0},  // 79
    {"Chorus Funk",              Pluck,   127, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 33,100,  0,100,  0, 64,  0,  0, 56, 10, 20,  0,  1,  0,  2,  0},  // 80
    {"Orbis",                    Pad,      42, 0, 44,  0,  0, 80, -1,  1,  1,  0,  0,  0,  1, 43, 90,  0, 29, 72, 64,  0, 80, 90,120, 90,  0,  1,  0,  2,  0},  // 81
    {"FX Sweep 1",               Effect,   44, 0, 36,  0,  0,  0,  0,  0,  1,  0,  0, 60,  1, 46,120,  0, 17,110, 64,  0, 20, 90,127, 80,  0,  0,  0, 12,  0},  // 82
    {"Sharp Reed",               Wind,    103, 0, 70,  0,  0,110,  0,  1,  0,  0,  0,  0,  2, 63, 50,  0, 72,  0, 64,  0, 20, 80,110, 20,  0,  0,  0,  2,  0},  // 83
    {"Bass Pluck",               Bass,    127, 1, 70,  0,  0,  0,  0,  0,  1,  1, 80,  0,  0, 37, 60,  0, 94,  0, 64,  0,  0, 56,  0, 26,  0,  0,  0,  2,  0},  // 84
    {"Resonant Rise",            Effect,   106, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 30,120,  0,112,  0, 64,  0,110,127,127, 60,  0,  0,  0, 12,  0},  // 85
    {"Harpsichord 2",            Keys,    114, 0, 70,  0,  0,110,  0,  1,  0,  0,  0,  0,  3, 76, 30,  0, 67,  0, 64,  0,  0, 80,  0, 36,  1,  0,  0,  2,  0},  // 86
    {"Dark Ensemble",            Strings,  75, 0, 34,  0,  0, 70, -1,  1,  1,  0,  0,  0,  1, 51,  0,  0, 31,  0, 64,  0,100, 90,115, 80,  0,  1,  0,  2,  0},  // 87
    {"Contact Wah",              Pluck,   127, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 32,110,  0,100,  0, 64,  0, 30, 80, 40, 30,  0,  0,  0,  2,  0},  // 88
    {"Noise Sweep 2",            Effect,   41, 0, 70,  0,  0,  0,  0,  1,  0,  0,  0,127,  1, 30,120,  0,100,  0, 64,  0,110,120,  0, 80,  0,  0,  0, 12,  0},  // 89
    {"Glassy Wah",               Pluck,    75, 0, 50,  0,  0,100,  0,  1,  0,  0,  0,  0,  1, 35,110,  0, 88, 62, 64,  0,  0, 80, 60, 40,  1,  0,  0,  2,  0},  // 90
    {"Phase Ensemble",           Strings,  55, 0, 50,  0,  0, 70, -1,  1,  1,  0,  0,  0,  1, 63,  0,  0, 35,  0, 64,  0, 90, 90,118, 80,  1,  1,  0,  2,  0},  // 91
    {"Chorused Bell",            Bell,     72,-1, 70,  0,  0,100,  0,  1,  1,  0,  0,  0,  1, 41, 90,  0, 90,  0, 64,  0,  0,100,  0,100,  1,  1,  0,  2,  0},  // 92
    {"Clav",                     Keys,    127, 0, 70,  0,  0, 96,  0,  1,  0,  0,  0,  0,  3, 44, 60,  0, 92,  0, 80,  0,  0, 50,  0, 10,  0,  0,  0,  2,  0},  // 93
    {"Organ 2",                  Organ,    43, 0, 70,  0,  0,  0,  0,  1,  1,  1, 80,  0,  1, 67,  0,  0,  0,  0, 64,  1,  0,  0,127,  8,  0,  1,  0,  2,  0},  // 94
    {"Bassoon",                  Wind,     93, 1, 70, 70,  6, 80,  0,  1,  0,  0,  0,  0,  1, 49, 40,  0, 39,  0, 64,  0, 40, 80,110, 26,  0,  0,  0,  2,  0},  // 95
    {"Auto Release Noise Sweep", Effect,   41, 0, 70,  0,  0,  0,  0,  0,  0,  0,  0,127,  1, 30,110,  0,100,  0, 64,  0, 20,120,  0, 90,  0,  0,  0,  0,  0},  // 96
    {"Brass Ensemble",           Brass,    73, 0, 70,  0,  0, 60,  1,  1,  1,  0,  0,  0,  1, 51,  0,  0, 89,  0, 64,  0, 46, 80, 96, 46,  1,  1,  0,  2,  0},  // 97
    {"Ethereal",                 Pad,      41,-1, 30,  0,  0, 80, -1,  1,  1,  0,  0,  0,  1, 45, 60,  0, 32, 32, 64,  0,120,100,120,116,  0,  1,  0,  2,  0},  // 98
    {"Chorus Bell 2",            Bell,     79, 0, 70,  0,  0,100,  0,  1,  1,  0,  0,  0,  1, 41, 80,  0, 94,  0, 64,  0,  0,104,  0,100,  0,  1,  0,  2,  0},  // 99
    {"Blizzard",                 Effect,   15, 0, 26,  0,  0,  0,  0,  0,  0,  0,  0,127,  2, 45,100,  0, 19,108, 64,  0,110,100,127,110,  1,  1,  0,  0,  0},  // 100
    {"E. Piano w/Tremelo",       Keys,     95, 0, 70,  0,  0, 30,  0,  1,  0,  0,  0,  0,  1, 49,  0,  0, 91, 52, 64,  0,  0, 96, 20, 46,  1,  0,  0,  2,  0},  // 101
    {"Clarinet",                 Wind,     81, 0, 70, 80,  6,  0,  0,  1,  0,  0,  0,  0,  1, 49, 30,  0, 41,  0, 64,  0, 40, 80,115, 26,  0,  0,  0,  2,  0},  // 102
    {"Thunder",                  Effect,   29, 1, 30,  0,  0,  0,  0,  0,  0,  1, 60,127,  0, 34, 60,  0, 87, 41, 64,  0, 30,120,  0,120,  0,  0,  0, 12,  0},  // 103
    {"Reedy Organ",              Organ,    39, 0, 70,  0,  0, 90,  0,  1,  0,  1, 70,  0,  1, 71, 30,  0,  0,  0, 64,  1,  0,  0,127,  8,  1,  0,  0,  2,  0},  // 104
    {"Flute / Horn",             Wind,     98, 0, 70, 70,  8,  0,  0,  1,  1,  0,  0,  0,  1, 51,  0,  0, 65,  0, 64,  0, 56, 80,110, 36,  1,  0,  0,  2,  0},  // 105
    {"Toy Rhodes",               Keys,     69,-1, 74,  0,  0, 40,  0,  1,  0,  0,  0,  0,  1, 45, 50,  0, 88, 43, 64,  0,  0, 80,  0, 50,  1,  0,  0,  2,  0},  // 106
    {"Surf's Up",                Effect,   15, 0, 14,  0,  0,  0,  0,  0,  0,  0,  0,127,  1, 40, 80,  0, 18,109, 64,  0,120,100,127,120,  0,  1,  0,  0,  0},  // 107
    {"OW Bass",                  Bass,    127, 1, 70,  0,  0,  0,  0,  0,  1,  1, 80,  0,  0, 34,110,  0, 97,  0, 64,  0, 40, 70, 40, 20,  0,  0,  0,  2,  0},  // 108
    {"Piccolo",                  Wind,     83,-1, 74, 60, 10,  0,  0,  1,  0,  0,  0, 10,  3, 74,  0,  0, 39,  0, 64,  0, 40, 80,115, 26,  0,  0,  0,  2,  0},  // 109
    {"Melodic Taps",             Pluck,   127, 0, 70,  0,  0,  0,  0,  1,  1,  0,  0,  0,  1, 40, 80,  0, 93,  0, 64,  0,  0, 40,  0, 50,  1,  0,  0,  2,  0},  // 110
    {"Meow Brass",               Brass,    76, 0, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  1, 33,100,  0,100,  0, 64,  0, 60, 80, 60, 40,  1,  0,  0,  2,  0},  // 111
    {"Violin (high)",            Strings, 101,-1, 74, 60, 16,  0,  0,  0,  1,  0,  0,  0,  3, 80, 20,  0,  0,  0, 64,  0, 70, 80,115, 40,  0,  0,  0,  2,  0},  // 112
    {"High Bells",               Bell,     74,-1, 70,  0,  0,100,  0,  1,  0,  0,  0,  0,  1, 38,100,  0, 91,  0, 64,  0,  0, 96,  0,100,  0,  1,  0,  2,  0},  // 113
    {"Rolling Wah",              Pad,      65, 0, 60,  0,  0,  0,  0,  1,  1,  0,  0,  0,  1, 35,110,  0, 15,111, 64,  0,  0, 80,120, 40,  1,  0,  0,  2,  0},  // 114
    {"Ping Bell",                Bell,    109,-1, 70,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1, 38,110,  0, 91,  0, 64,  0,  0, 86,  0, 86,  0,  0,  0,  2,  0},  // 115
    {"Brassy Organ",             Organ,    37, 0, 70,  0,  0,  0,  0,  0,  1,  1, 70,  0,  1, 63, 40,  0,  0,  0, 64,  1,  0,  0,127,  8,  1,  0,  0,  2,  0},  // 116
    {"Low Dark Strings",         Strings,  60, 1, 70,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0, 55,  0,  0, 32,  0, 64,  0,108, 90,118, 80,  0,  1,  0,  2,  0},  // 117
    {"Piccolo Trumpet",          Brass,   123,-1, 74, 60, 10,  0,  0,  0,  1,  0,  0,  0,  1, 63, 30,  0, 74,  0, 64,  0, 26, 60, 90, 26,  0,  0,  0,  2,  0},  // 118
    {"Cello",                    Strings,  95, 1, 70, 70, 12,  0,  0,  0,  1,  0,  0,  0,  1, 53, 20,  0, 41,  0, 64,  0, 80, 80,115, 50,  0,  0,  0,  2,  0},  // 119
    {"High Strings",             Strings,  58,-1, 36,  0,  0, 70, -1,  1,  1,  0,  0,  0,  3, 87,  0,  0,  0,  0, 64,  0,110, 90,118, 76,  0,  1,  0,  2,  0},  // 120
    {"Rocket Men",               Effect,   19, 0,  8,  0, 40,  0,  0,  1,  0,  0,  0,110,  1, 29,110,  0,108,  0, 64,  0,118,127,127,100,  1,  0,  0, 12,  0},  // 121
    {"Forbidden Planet",         Effect,   55, 0, 40,  0, 60,  0,  0,  1,  1,  0,  0,  0,  1, 46,120,  0, 26,110, 64,  0, 20, 90,127,100,  0,  1,  0, 12,  0},  // 122
    {"Froggy",                   Pluck,   127, 1, 70,  0,  0, 80,  1,  1,  0,  0,  0,  0,  1, 36,110,  0, 93,  0, 64,  0, 10, 46,  0, 20,  0,  0,  0,  2,  0},  // 123
    {"Owgan",                    Organ,    63, 0, 70,  0,  0,  0,  0,  1,  1,  0,  0,  0,  1, 37, 80,  0, 94,  0, 64,  0, 40, 70,100, 16,  1,  0,  0,  2,  0},  // 124
};

// Maps a 0..127 step count onto 0..1: 127 gives exactly 1.0 and 0 gives exactly 0.0. The middle is
// not exact, because 127 is odd: 64 gives 0.5039, not 0.5. As a traced example, cutoff 35 gives
// 0.2756; its fourth power is 0.00577, and 0.00577 of 22050 Hz is about 127 Hz. That matches the
// table comment's "about 130 Hz".
float steps127(int v) { return static_cast<float>(v) / 127.0f; }

// The keyboard detunes unison voice i by i x (2 d - 1) x 0.25 semitones
// (alternating in sign), so the outermost of six voices moves by 125 x (2 d - 1)
// cents; the centre 0.5 plays them all in tune.
float unisonDetune(int outermostCents) { return 0.5f + static_cast<float>(outermostCents) / 250.0f; }

// Converts one row into a complete program. Each field that depends on the program is set from its
// column. The few fields set to constants here (panning, dry reverb, stereo spread) are identical
// in every program. The conversion depends on nothing but the row, so the same row always yields
// the same record.
ProgramRecord makeProgram(const FactoryVoicing& v) {
    ProgramRecord p;  // VCF bender depth, LFO trigger and mode, arpeggio,
                      // phaser and reverb send all start at 0
    p.volume = steps127(v.volume);
    // Not scaled: the -1, 0 and +1 of the table stay the exact floats -1.0, 0.0 and 1.0, which the
    // receiver can compare for equality.
    p.octaveTranspose = static_cast<float>(v.octave);
    // The LFO rate column; 70, the most common value, gives 0.551.
    p.lfoRate = steps127(v.lfoRate);
    // 0 gives no delay; the largest value in the table, 80, gives 0.630.
    p.lfoDelay = steps127(v.lfoDelay);
    // The DCO LFO depth column; 0 leaves the oscillator pitch untouched by the LFO.
    p.dcoLfo = steps127(v.dcoLfo);
    // Brass's 102 gives 0.803. With the source at 0 (manual), this value is the pulse width
    // itself.
    p.dcoPwm = steps127(v.pwm);
    // Stays one of exactly -1.0, 0.0 or 1.0, because the voice's source switch compares against
    // these values exactly: 0 is manual, -1 the LFO, anything else the envelope.
    p.dcoPwmMod = static_cast<float>(v.pwmMode);
    // Switch columns stay 0.0 or 1.0. A row with both pulse and saw at 0 (the noise programs, such
    // as "Shaker") feeds only sub and noise to the mixer.
    p.dcoPulseSwitch = static_cast<float>(v.pulse);
    p.dcoSawSwitch = static_cast<float>(v.saw);
    // The sub switch. A level in the next field is heard only while this switch is 1; the voice
    // connects the sub's amplitude to "dco_sub" only when the switch is above 0.
    p.dcoSubSwitch = static_cast<float>(v.subSwitch);
    // The sub level column; 100 gives 0.787, and 110 (in "Drum Booms") gives 0.866.
    p.dcoSub = steps127(v.sub);
    // 127 gives exactly 1.0, the full noise level of the noise and effect programs.
    p.dcoNoise = steps127(v.noise);
    // Eighth steps instead of 1/127 steps. The table's 0..3 gives 0, 0.125, 0.25 and 0.375, so no
    // factory program sets the high-pass above 0.375.
    p.hpfFrq = 0.125f * static_cast<float>(v.hpf);
    // The base cutoff as a fraction. Cutoff 59 gives 0.4646; its fourth power, 0.0466, of 22050 Hz
    // is about 1027 Hz, which matches the "about 1 kHz" of the table comment. Keyboard tracking,
    // envelope and LFO are added before the fourth power, not after it.
    p.vcfFrq = steps127(v.vcfFrq);
    // Resonance; 127 would be 1.0, and the highest value in the table is 120 (0.945).
    p.vcfRes = steps127(v.vcfRes);
    // Stays 0.0 or 1.0. The voice flips the envelope's sign for any value above 0, so 1 inverts
    // the envelope and 0 keeps it upright.
    p.vcfEnvInvert = static_cast<float>(v.envInvert);
    // Envelope depth in steps. The voice raises this value to the fourth power, so 88 (0.693) acts
    // as 0.230: small steps near the top of the range change much more than steps near the bottom.
    p.vcfEnv = steps127(v.vcfEnv);
    // The LFO depth of the cutoff, also raised to the fourth power by the voice; 110 gives 0.866,
    // which acts as 0.563.
    p.vcfLfo = steps127(v.vcfLfo);
    // Keyboard tracking, used linearly (no fourth power). The common 64 gives 0.504, and Brass's
    // 86 gives 0.677.
    p.vcfKbd = steps127(v.vcfKbd);
    // Stays 0.0 or 1.0; the voice picks the gate envelope for any value above 0. The organ rows
    // pair 1 with attack and decay 0 and sustain 127.
    p.vcaMode = static_cast<float>(v.vcaGate);
    // The four envelope columns are all in 1/127 steps. A sustain of 127 is exactly 1.0, and 0
    // makes a held note decay to silence.
    p.envAttack = steps127(v.attack);
    p.envDecay = steps127(v.decay);
    p.envSustain = steps127(v.sustain);
    p.envRelease = steps127(v.release);
    // The two chorus switches are independent; rows such as "Phase Ensemble" set both of them to
    // 1.
    p.chorusISwitch = static_cast<float>(v.chorusI);
    p.chorusIISwitch = static_cast<float>(v.chorusII);
    // 1 only in the rows marked unison. Those rows also carry a spread, which becomes the detune
    // value two lines below.
    p.unisono = static_cast<float>(v.unisono);
    // Converts semitones to octaves: the common 2 gives 0.1667, the leads' 5 give 0.4167, and 12
    // gives exactly 1.0. Rows with 0, such as the noise programs, get a bend depth of 0.
    p.benderDco = static_cast<float>(v.bendSemitones) / 12.0f;
    // The same in every program: the midpoint of the pan range.
    p.panning = 0.5f;
    // Every program plays fully dry; the reverb send is left at the record's default.
    p.reverbDry = 1.0f;
    // Spread 0 gives exactly 0.5, all voices in tune, even in rows without unison. 16 cents gives
    // 0.564: 2 x 0.564 - 1 = 0.128, times 125 is 16 cents. 24 cents gives 0.596.
    p.unisonoDetune = unisonDetune(v.unisonCents);
    // The same in every program.
    p.stereoSpread = 0.5f;
    // The row's name is stored as written, duplicates included.
    setProgramName(p, v.name);
    return p;
}

}  // namespace

// Returns the same array on every call. The language runs the static's initializer only once, even
// when several first calls race, and later calls only return the reference. The first call
// converts every row, so it costs more than the later ones.
const std::array<ProgramRecord, kProgramCount>& factoryPrograms() {
    // The lambda is called immediately, so the static is built in one expression and is const from
    // then on.
    static const std::array<ProgramRecord, kProgramCount> bank = [] {
        // The records are default-constructed here and then overwritten in order.
        std::array<ProgramRecord, kProgramCount> programs;
        // Index i of the bank matches row i of the table. The index is cast to size_t because
        // std::array's operator[] takes that type.
        for (int i = 0; i < kProgramCount; ++i) programs[static_cast<size_t>(i)] = makeProgram(kVoicings[i]);
        return programs;
    }();
    return bank;
}

// Reads the table directly and needs no built records, so calling it does not build the bank.
SoundFamily factoryFamily(int program) {
    // Any index outside 0..kProgramCount-1, for example -1 or kProgramCount, is answered with
    // Effect instead of reading past the end of the table.
    if (program < 0 || program >= kProgramCount) return SoundFamily::Effect;
    // Returns the family column of that row unchanged.
    return kVoicings[program].family;
}

}  // namespace synth_b
