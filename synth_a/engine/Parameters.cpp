/*
 * Keeps one fixed description per parameter (name, unit label, range, default, real or integer
 * reading, display kind) and converts between those ranges and the normalized 0..1 floats that
 * ParameterRecord and ParameterSet hold in atomics. Reads map norm to min + (max - min) * norm and
 * clamp; writes clamp the value and divide back into 0..1; integer reads round the real value by
 * its fraction. displayTextForValue turns a real value into host text by its Display kind, and the
 * name and label copies cut text to the caller's buffer. Every atomic load and store written here
 * is relaxed, ordering no parameter against another.
 */
#include "synth_a/engine/Parameters.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace synth_a {
namespace {

// Indices 236-248 have no entry in the factory default list; 0 is their neutral
// value (no selector, no LFO combination, no unison spread, reserved).
constexpr ParameterInfo kParameterTable[kParameterCount] = {
    /*   0 */ {.name = "Gain", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*   1 */ {.name = "Filterm", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Routing},
    /*   2 */ {.name = "MaxPoly", .label = "", .min = 1.0f, .max = 16.0f, .def = 10.0f, .read = Read::Real, .display = Display::Integer},
    /*   3 */ {.name = "Glide", .label = "ms", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Milli},
    /*   4 */ {.name = "UniS_Det", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*   5 */ {.name = "UniS_Cnt", .label = "", .min = 1.0f, .max = 9.0f, .def = 1.0f, .read = Read::Integer, .display = Display::None},
    /*   6 */ {.name = "PWSemi", .label = "semitones", .min = 0.0f, .max = 11.0f, .def = 2.0f, .read = Read::Real, .display = Display::None},
    /*   7 */ {.name = "MOD:Vibr", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::None},
    /*   8 */ {.name = "MOD:Glid", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*   9 */ {.name = "MOD:LPFr", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  10 */ {.name = "MOD:LPRs", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  11 */ {.name = "MOD:HPFr", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  12 */ {.name = "MOD:HPRs", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  13 */ {.name = "MOD:BPFr", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  14 */ {.name = "MOD:BPQ", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  15 */ {.name = "MOD:NTFr", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  16 */ {.name = "MOD:NTQ", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /*  17 */ {.name = "O1:Combn", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Combine},
    /*  18 */ {.name = "O1:Wavef", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 4.0f, .read = Read::Integer, .display = Display::Waveform},
    /*  19 */ {.name = "O1:Drive", .label = "", .min = 1.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /*  20 */ {.name = "O1:PW", .label = "", .min = 0.01f, .max = 0.5f, .def = 0.5f, .read = Read::Real, .display = Display::Decimal},
    /*  21 */ {.name = "O1:PWM", .label = "Hz", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  22 */ {.name = "O1:PhasL", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  23 */ {.name = "O1:PhasR", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  24 */ {.name = "O1:Keytr", .label = "%", .min = 0.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  25 */ {.name = "O1:FMStr", .label = "%", .min = 0.0f, .max = 3.0f, .def = 0.0f, .read = Read::Real, .display = Display::Percent},
    /*  26 */ {.name = "O1:Ampl", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  27 */ {.name = "O1:ALFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  28 */ {.name = "O1:AEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  29 */ {.name = "O1:Pitch", .label = "Hz", .min = 0.0f, .max = 100.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  30 */ {.name = "O1:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  31 */ {.name = "O1:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  32 */ {.name = "O1:Oct", .label = "oct", .min = -8.0f, .max = 8.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  33 */ {.name = "O1:Semi", .label = "semitones", .min = -12.0f, .max = 12.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  34 */ {.name = "O1:DetL", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  35 */ {.name = "O1:DetR", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  36 */ {.name = "O1:Pan", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Pan},
    /*  37 */ {.name = "O1:PRule", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::PanLaw},
    /*  38 */ {.name = "O1:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  39 */ {.name = "O1:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  40 */ {.name = "O2:Combn", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Combine},
    /*  41 */ {.name = "O2:Wavef", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /*  42 */ {.name = "O2:Drive", .label = "", .min = 1.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /*  43 */ {.name = "O2:PW", .label = "", .min = 0.01f, .max = 0.5f, .def = 0.5f, .read = Read::Real, .display = Display::Decimal},
    /*  44 */ {.name = "O2:PWM", .label = "Hz", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  45 */ {.name = "O2:PhasL", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  46 */ {.name = "O2:PhasR", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  47 */ {.name = "O2:Keytr", .label = "%", .min = 0.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  48 */ {.name = "O2:FMStr", .label = "%", .min = 0.0f, .max = 3.0f, .def = 0.0f, .read = Read::Real, .display = Display::Percent},
    /*  49 */ {.name = "O2:Ampl", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  50 */ {.name = "O2:ALFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  51 */ {.name = "O2:AEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  52 */ {.name = "O2:Pitch", .label = "Hz", .min = 0.0f, .max = 100.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  53 */ {.name = "O2:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  54 */ {.name = "O2:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  55 */ {.name = "O2:Oct", .label = "oct", .min = -8.0f, .max = 8.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  56 */ {.name = "O2:Semi", .label = "semitones", .min = -12.0f, .max = 12.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  57 */ {.name = "O2:DetL", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  58 */ {.name = "O2:DetR", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  59 */ {.name = "O2:Pan", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Pan},
    /*  60 */ {.name = "O2:PRule", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::PanLaw},
    /*  61 */ {.name = "O2:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  62 */ {.name = "O2:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  63 */ {.name = "O3:Combn", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Combine},
    /*  64 */ {.name = "O3:Wavef", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /*  65 */ {.name = "O3:Drive", .label = "", .min = 1.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /*  66 */ {.name = "O3:PW", .label = "", .min = 0.01f, .max = 0.5f, .def = 0.5f, .read = Read::Real, .display = Display::Decimal},
    /*  67 */ {.name = "O3:PWM", .label = "Hz", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  68 */ {.name = "O3:PhasL", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  69 */ {.name = "O3:PhasR", .label = "deg", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Degrees},
    /*  70 */ {.name = "O3:Keytr", .label = "%", .min = 0.0f, .max = 10.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  71 */ {.name = "O3:FMStr", .label = "%", .min = 0.0f, .max = 3.0f, .def = 0.0f, .read = Read::Real, .display = Display::Percent},
    /*  72 */ {.name = "O3:Ampl", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  73 */ {.name = "O3:ALFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  74 */ {.name = "O3:AEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  75 */ {.name = "O3:Pitch", .label = "Hz", .min = 0.0f, .max = 100.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /*  76 */ {.name = "O3:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  77 */ {.name = "O3:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  78 */ {.name = "O3:Oct", .label = "oct", .min = -8.0f, .max = 8.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  79 */ {.name = "O3:Semi", .label = "semitones", .min = -12.0f, .max = 12.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /*  80 */ {.name = "O3:DetL", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  81 */ {.name = "O3:DetR", .label = "1/128", .min = -1.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Integer},
    /*  82 */ {.name = "O3:Pan", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Pan},
    /*  83 */ {.name = "O3:PRule", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::PanLaw},
    /*  84 */ {.name = "O3:PLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  85 */ {.name = "O3:PEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  86 */ {.name = "Noisemd.", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Noise},
    /*  87 */ {.name = "Noiseamp", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Percent},
    /*  88 */ {.name = "NAmpLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  89 */ {.name = "NAmpEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  90 */ {.name = "NoisePan", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Pan},
    /*  91 */ {.name = "NPanRule", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::PanLaw},
    /*  92 */ {.name = "NPanLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  93 */ {.name = "NPanEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /*  94 */ {.name = "ArpMode", .label = "", .min = 0.0f, .max = 3.0f, .def = 0.0f, .read = Read::Integer, .display = Display::ArpMode},
    /*  95 */ {.name = "ArpOctRn", .label = "oct", .min = 1.0f, .max = 8.0f, .def = 1.0f, .read = Read::Integer, .display = Display::Integer},
    /*  96 */ {.name = "ArpTempo", .label = "bpm", .min = 40.0f, .max = 300.0f, .def = 125.0f, .read = Read::Integer, .display = Display::Integer},
    /*  97 */ {.name = "ArpTime", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::ArpTime},
    /*  98 */ {.name = "ArpLen", .label = "", .min = 1.0f, .max = 32.0f, .def = 16.0f, .read = Read::Integer, .display = Display::Integer},
    /*  99 */ {.name = "ArpODir", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Direction},
    /* 100 */ {.name = "ArpNtOrd", .label = "", .min = 0.0f, .max = 3.0f, .def = 0.0f, .read = Read::Integer, .display = Display::NoteOrder},
    /* 101 */ {.name = "ArpMaxNt", .label = "", .min = 1.0f, .max = 16.0f, .def = 16.0f, .read = Read::Integer, .display = Display::Integer},
    /* 102 */ {.name = "ArpCutMd", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::CutMode},
    /* 103 */ {.name = "ArpPatRs", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Integer},
    /* 104 */ {.name = "ArpPat1", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 105 */ {.name = "ArpPat2", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 106 */ {.name = "ArpPat3", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 107 */ {.name = "ArpPat4", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 108 */ {.name = "ArpPat5", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 109 */ {.name = "ArpPat6", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 110 */ {.name = "ArpPat7", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 111 */ {.name = "ArpPat8", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 112 */ {.name = "ArpPat9", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 113 */ {.name = "ArpPat10", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 114 */ {.name = "ArpPat11", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 115 */ {.name = "ArpPat12", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 116 */ {.name = "ArpPat13", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 117 */ {.name = "ArpPat14", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 118 */ {.name = "ArpPat15", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 119 */ {.name = "ArpPat16", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 120 */ {.name = "ArpPat17", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 121 */ {.name = "ArpPat18", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 122 */ {.name = "ArpPat19", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 123 */ {.name = "ArpPat20", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 124 */ {.name = "ArpPat21", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 125 */ {.name = "ArpPat22", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 126 */ {.name = "ArpPat23", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 127 */ {.name = "ArpPat24", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 128 */ {.name = "ArpPat25", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 129 */ {.name = "ArpPat26", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 130 */ {.name = "ArpPat27", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 131 */ {.name = "ArpPat28", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 132 */ {.name = "ArpPat29", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 133 */ {.name = "ArpPat30", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 134 */ {.name = "ArpPat31", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 135 */ {.name = "ArpPat32", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 136 */ {.name = "LFO1Wave", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /* 137 */ {.name = "LFO1Retr", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::Switch},
    /* 138 */ {.name = "LFO1Rate", .label = "Hz", .min = 0.0f, .max = 8.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 139 */ {.name = "LFO1Dep", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 140 */ {.name = "LFO2Wave", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /* 141 */ {.name = "LFO2Retr", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::Switch},
    /* 142 */ {.name = "LFO2Rate", .label = "Hz", .min = 0.0f, .max = 8.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 143 */ {.name = "LFO2Dep", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 144 */ {.name = "LFO3Wave", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /* 145 */ {.name = "LFO3Retr", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::Switch},
    /* 146 */ {.name = "LFO3Rate", .label = "Hz", .min = 0.0f, .max = 8.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 147 */ {.name = "LFO3Dep", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 148 */ {.name = "LFO4Wave", .label = "shape", .min = 0.0f, .max = 13.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Waveform},
    /* 149 */ {.name = "LFO4Retr", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Integer, .display = Display::Switch},
    /* 150 */ {.name = "LFO4Rate", .label = "Hz", .min = 0.0f, .max = 8.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 151 */ {.name = "LFO4Dep", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 152 */ {.name = "E1Attack", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 153 */ {.name = "E1Decay", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 154 */ {.name = "E1Sustain", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 155 */ {.name = "E1Release", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.2f, .read = Read::Real, .display = Display::Decimal},
    /* 156 */ {.name = "E1Shape", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.65f, .read = Read::Real, .display = Display::None},
    /* 157 */ {.name = "E1Amp", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 158 */ {.name = "E2Attack", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 159 */ {.name = "E2Decay", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 160 */ {.name = "E2Sustain", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 161 */ {.name = "E2Release", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.2f, .read = Read::Real, .display = Display::Decimal},
    /* 162 */ {.name = "E2Shape", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.65f, .read = Read::Real, .display = Display::None},
    /* 163 */ {.name = "E2Amp", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 164 */ {.name = "E3Attack", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 165 */ {.name = "E3Decay", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 166 */ {.name = "E3Sustain", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 167 */ {.name = "E3Release", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.2f, .read = Read::Real, .display = Display::Decimal},
    /* 168 */ {.name = "E3Shape", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.65f, .read = Read::Real, .display = Display::None},
    /* 169 */ {.name = "E3Amp", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 170 */ {.name = "E4Attack", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 171 */ {.name = "E4Decay", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::Decimal},
    /* 172 */ {.name = "E4Sustain", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 173 */ {.name = "E4Release", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.2f, .read = Read::Real, .display = Display::Decimal},
    /* 174 */ {.name = "E4Shape", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.65f, .read = Read::Real, .display = Display::None},
    /* 175 */ {.name = "E4Amp", .label = "", .min = 0.0f, .max = 1.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 176 */ {.name = "LP on", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Switch},
    /* 177 */ {.name = "LPCutoff", .label = "Hz", .min = 4.0f, .max = 100.0f, .def = 100.0f, .read = Read::Real, .display = Display::Decimal},
    /* 178 */ {.name = "LPReson", .label = "", .min = 0.1f, .max = 1.0f, .def = 0.1f, .read = Read::Real, .display = Display::Decimal},
    /* 179 */ {.name = "LPCutLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 180 */ {.name = "LPCutEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 181 */ {.name = "LPResLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 182 */ {.name = "LPResEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 183 */ {.name = "HP on", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Switch},
    /* 184 */ {.name = "HPCutoff", .label = "Hz", .min = 4.0f, .max = 100.0f, .def = 100.0f, .read = Read::Real, .display = Display::Decimal},
    /* 185 */ {.name = "HPReson", .label = "", .min = 0.1f, .max = 1.0f, .def = 0.1f, .read = Read::Real, .display = Display::Decimal},
    /* 186 */ {.name = "HPCutLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 187 */ {.name = "HPCutEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 188 */ {.name = "HPResLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 189 */ {.name = "HPResEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 190 */ {.name = "BP on", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Switch},
    /* 191 */ {.name = "BPFreq", .label = "Hz", .min = 4.0f, .max = 100.0f, .def = 100.0f, .read = Read::Real, .display = Display::Decimal},
    /* 192 */ {.name = "BPGain", .label = "", .min = -20.0f, .max = 20.0f, .def = 1.0f, .read = Read::Real, .display = Display::Decimal},
    /* 193 */ {.name = "BPQ", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Decimal},
    /* 194 */ {.name = "BPFrqLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 195 */ {.name = "BPFrqEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 196 */ {.name = "NT on", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Switch},
    /* 197 */ {.name = "NTFreq", .label = "Hz", .min = 4.0f, .max = 100.0f, .def = 100.0f, .read = Read::Real, .display = Display::Decimal},
    /* 198 */ {.name = "NTQ", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Decimal},
    /* 199 */ {.name = "NTFrqLFO", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 200 */ {.name = "NTFrqEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Source},
    /* 201 */ {.name = "CB on", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::Switch},
    /* 202 */ {.name = "CombMode", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::CombMode},
    /* 203 */ {.name = "CmbDelay", .label = "ms", .min = 0.1f, .max = 5.0f, .def = 5.0f, .read = Read::Real, .display = Display::Milli},
    /* 204 */ {.name = "CmbFeedb", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::Percent},
    /* 205 */ {.name = "CSOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 206 */ {.name = "CSMinDl", .label = "ms", .min = 5.0f, .max = 50.0f, .def = 10.0f, .read = Read::Integer, .display = Display::None},
    /* 207 */ {.name = "CSMaxDl", .label = "ms", .min = 5.0f, .max = 50.0f, .def = 20.0f, .read = Read::Integer, .display = Display::None},
    /* 208 */ {.name = "CSRateL", .label = "Hz", .min = 0.01f, .max = 5.0f, .def = 2.0f, .read = Read::Real, .display = Display::None},
    /* 209 */ {.name = "CSRateR", .label = "Hz", .min = 0.01f, .max = 5.0f, .def = 2.1f, .read = Read::Real, .display = Display::None},
    /* 210 */ {.name = "CSGain", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.8f, .read = Read::Real, .display = Display::None},
    /* 211 */ {.name = "PhasOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 212 */ {.name = "PhasSync", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 213 */ {.name = "PhasRate", .label = "Hz", .min = 0.0f, .max = 10.0f, .def = 0.5f, .read = Read::Real, .display = Display::None},
    /* 214 */ {.name = "PhaseFB", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.7f, .read = Read::Real, .display = Display::None},
    /* 215 */ {.name = "DistOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 216 */ {.name = "DistType", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 217 */ {.name = "DistGain", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 218 */ {.name = "DistBitD", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 219 */ {.name = "DistRate", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 220 */ {.name = "XDOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 221 */ {.name = "XDDelL", .label = "ms", .min = 0.0f, .max = 1000.0f, .def = 500.0f, .read = Read::Integer, .display = Display::None},
    /* 222 */ {.name = "XDDelR", .label = "ms", .min = 0.0f, .max = 1000.0f, .def = 600.0f, .read = Read::Integer, .display = Display::None},
    /* 223 */ {.name = "XDDecay", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.3f, .read = Read::Real, .display = Display::None},
    /* 224 */ {.name = "RevOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 225 */ {.name = "RevRoom", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.2f, .read = Read::Real, .display = Display::None},
    /* 226 */ {.name = "RevDamp", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.8f, .read = Read::Real, .display = Display::None},
    /* 227 */ {.name = "RevWet", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.3f, .read = Read::Real, .display = Display::None},
    /* 228 */ {.name = "RevDry", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.7f, .read = Read::Real, .display = Display::None},
    /* 229 */ {.name = "RevWidth", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.5f, .read = Read::Real, .display = Display::None},
    /* 230 */ {.name = "EQOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 231 */ {.name = "EQ100", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 232 */ {.name = "EQ1000", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 233 */ {.name = "EQ4000", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 234 */ {.name = "EQ8000", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 235 */ {.name = "EQ12000", .label = "dB", .min = -20.0f, .max = 20.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 236 */ {.name = "CombLfo", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 237 */ {.name = "CombEnv", .label = "", .min = 0.0f, .max = 4.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 238 */ {.name = "", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 239 */ {.name = "LFO2Cmb", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 240 */ {.name = "LFO3Cmb", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 241 */ {.name = "LFO4Cmb", .label = "", .min = 0.0f, .max = 2.0f, .def = 0.0f, .read = Read::Integer, .display = Display::None},
    /* 242 */ {.name = "UniS_Spr", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 243 */ {.name = "UniS_Syn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 244 */ {.name = "FlngOn", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 245 */ {.name = "FlngFrq", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 246 */ {.name = "FlngAmp", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 247 */ {.name = "FlngWet", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
    /* 248 */ {.name = "Flng4", .label = "", .min = 0.0f, .max = 1.0f, .def = 0.0f, .read = Read::Real, .display = Display::None},
};

// Every parameter from here on shows no text to the host.
constexpr int kFirstSilentDisplay = param::ChorusOn;

// Clamps to [min, max], testing min first: over 0..10, -1 gives 0, 12 gives 10 and 7 comes back as
// is. Because a NaN lands on min, a NaN norm reads as the range minimum and a NaN value is stored
// as norm 0.
float limitToRange(float value, float min, float max) {
    if (!(value >= min)) return min;  // also catches NaN
    if (value > max) return max;
    return value;
}

// Drops the fraction toward zero, as any float-to-int cast does: 2.9 gives 2 and -2.9 gives -2.
// displayTextForValue uses it for every number it prints as an integer.
int truncateToInt(float x) {
    // Values reaching here are limited to small parameter ranges.
    return static_cast<int>(x);
}

// Copies source into text as a terminated string of at most capacity - 1 characters, cutting the
// rest: an 11-character source into capacity 8 keeps its first 7 characters and puts the
// terminator in the eighth byte. source must be a terminated string, since strlen reads it in full
// before anything is cut.
void copyText(const char* source, char* text, std::size_t capacity) {
    // With no room even for a terminator nothing is written and text is not touched.
    if (capacity == 0) return;
    std::size_t length = std::strlen(source);
    // Capacity 1 leaves length 0, so text becomes just the terminator.
    if (length >= capacity) length = capacity - 1;
    std::memcpy(text, source, length);
    text[length] = '\0';
}

// Returns the text at position value in the list, counting from 0; when no position matches, the
// loop runs to its end with chosen left on the last text. With {"off", "white", "pink"}, 1 gives
// "white", while 2, 5 and any negative value all give "pink", since no position is negative or
// past 2.
const char* pickText(int value, std::initializer_list<const char*> texts) {
    // The last text stands for every value past the list ("any other").
    int i = 0;
    const char* chosen = *texts.begin();
    // Each pass overwrites chosen before the test, so on a break it holds the matching text and
    // otherwise the last one.
    for (const char* t : texts) {
        chosen = t;
        // Value 0 stops on the first pass, with chosen on the first text.
        if (i == value) break;
        ++i;
    }
    return chosen;
}

}  // namespace

// Indexes kParameterTable without a range check, so callers must keep 0 <= index <
// kParameterCount; parameterDisplayText and the name and label copies below test the index
// themselves, while ParameterSet::real, integer and setReal do not.
const ParameterInfo& parameterInfo(int index) { return kParameterTable[index]; }

namespace {

// Maps a 0..1 norm linearly onto [min, max] and clamps the result, so a norm outside 0..1 still
// reads as a value in range. For Gain (-20..20), norm 0.25 gives -20 + 40 * 0.25 = -10, and norm
// 1.5 would give 40, clamped to 20.
float realInRange(float norm, float min, float max) {
    return limitToRange(min + (max - min) * norm, min, max);
}

// Rounds by the fractional part, taking floor below one half and ceil from one half up: 2.4 has
// fraction 0.4 and gives 2, 2.5 has fraction 0.5 and gives 3, and a 9.9999 left by float rounding
// has fraction 0.9999 and gives 10. Whole numbers come back unchanged, as floor and ceil agree on
// them.
int roundByFraction(float x) {
    float fraction = std::fmod(x, 1.0f);  // keeps the sign of x
    return static_cast<int>(fraction < 0.5f ? std::floor(x) : std::ceil(x));
}

// Inverse of realInRange: limits value to [min, max], then scales it into 0..1. For Gain
// (-20..20), 5 gives (5 + 20) / 40 = 0.625, and 30 is first limited to 20, giving 1. The outer
// clamp keeps the result within 0..1 and turns the NaN from 0 / 0, when min equals max, into 0.
float normForReal(float value, float min, float max) {
    float limited = limitToRange(value, min, max);
    return limitToRange((limited - min) / (max - min), 0.f, 1.f);
}

}  // namespace

// Maps the record's stored norm with the record's own min and max, not with the table, so the
// result depends only on the record. The relaxed load reads one whole float with no ordering
// against other records or parameters.
float realValue(const ParameterRecord& record) {
    return realInRange(record.norm.load(std::memory_order_relaxed), record.min, record.max);
}

// The record's real value rounded by roundByFraction: a real value of 3.5 reads as 4, and 3.4 as
// 3.
int integerValue(const ParameterRecord& record) { return roundByFraction(realValue(record)); }

// Stores value as a norm in the record's range; a value outside [min, max] is kept at the nearer
// end, so reading back gives min or max rather than what was written. The relaxed store orders
// nothing against other parameters.
void setFromRealValue(ParameterRecord& record, float value) {
    record.norm.store(normForReal(value, record.min, record.max), std::memory_order_relaxed);
}

// Same mapping as realValue, with min and max taken from kParameterTable by index and the norm
// from norm(index); the index is not checked here.
float ParameterSet::real(int index) const {
    const ParameterInfo& info = kParameterTable[index];
    return realInRange(norm(index), info.min, info.max);
}

// Rounding rather than truncating keeps whole values whole after the float round trip: MaxPoly
// (1..16) at a norm near 0.6 reads about 1 + 15 * 0.6 = 10, and whether float rounding leaves it a
// little above or a little below 10, roundByFraction gives 10.
int ParameterSet::integer(int index) const { return roundByFraction(real(index)); }

// Writes through normForReal with the table's range: MaxPoly set to 10 stores (10 - 1) / 15 = 0.6,
// and set to 20 stores 1, which reads back as 16.
void ParameterSet::setReal(int index, float value) {
    const ParameterInfo& info = kParameterTable[index];
    setNorm(index, normForReal(value, info.min, info.max));
}

// Zeroes every stored norm. Norm 0 maps to each range minimum, not to the defaults, so afterwards
// MaxPoly reads 1 and Gain reads -20.
void resetParameterSet(ParameterSet& set) {
    // Relaxed stores: a reader on another thread may see the norms change in any order.
    for (std::atomic<float>& norm : set.norms) norm.store(0.f, std::memory_order_relaxed);
}

// Sets each parameter to its table default through setReal, so each default is clamped into its
// range and normalized: Gain's 0 becomes norm 0.5 and MaxPoly's 10 becomes 0.6. Entries whose
// default equals their minimum, such as Glide at 0, store norm 0.
void loadDefaultParameters(ParameterSet& set) {
    resetParameterSet(set);
    // Each index from 0 to kParameterCount - 1 gets its default, so no table parameter keeps the
    // reset's zero norm unless its default is its minimum.
    for (int i = 0; i < kParameterCount; ++i) set.setReal(i, kParameterTable[i].def);
}

// Formats x, a real value in the parameter's own range, as host text into text (capacity bytes,
// terminator included) and returns whether any text was written. A negative index, an index at or
// past kFirstSilentDisplay, capacity 0 and Display::None all return false with text untouched.
// Numeric kinds write through snprintf, which cuts and terminates the text itself and still
// returns true when it cuts; named kinds set fixed and break to one copyText at the end.
bool displayTextForValue(int index, float x, char* text, std::size_t capacity) {
    if (index < 0 || index >= kFirstSilentDisplay || capacity == 0) return false;
    // t is x truncated toward zero, and every integer-valued kind below decides on t: O1:DetL at
    // -0.5 shows "0", and an integer-read parameter whose real value is 1.9 shows as 1.
    const int t = truncateToInt(x);
    const char* fixed = nullptr;
    // Each kind either returns right after writing its own numeric text or sets fixed and breaks
    // to the copy at the end.
    switch (kParameterTable[index].display) {
    case Display::None: return false;
    // Two decimals as snprintf rounds them: 0.5 prints "0.50" and -12.5 prints "-12.50".
    case Display::Decimal: std::snprintf(text, capacity, "%.2f", x); return true;
    // Prints t, so 125.7 shows "125" and MaxPoly at 9.6 shows "9".
    case Display::Integer: std::snprintf(text, capacity, "%i", t); return true;
    // Multiplies by 1000 before truncating: 0.0125 prints "12", and CmbDelay at 5 prints "5000".
    case Display::Milli: std::snprintf(text, capacity, "%i", truncateToInt(x * 1000.f)); return true;
    // Multiplies by 100 before truncating: 0.756 prints "75", and Keytr at its maximum of 10
    // prints "1000".
    case Display::Percent: std::snprintf(text, capacity, "%i", truncateToInt(x * 100.f)); return true;
    // Multiplies by 360 before truncating: 0.25 prints "90" and 1 prints "360".
    case Display::Degrees: std::snprintf(text, capacity, "%i", truncateToInt(x * 360.f)); return true;
    // Only an x of exactly 0 is off; any other value, even 0.3, is on.
    case Display::Switch: fixed = x != 0.f ? "on" : "off"; break;
    // Exactly 0 is "none"; any other value prints t, so 2.6 shows "2", and 0.4, being nonzero,
    // shows "0" rather than "none".
    case Display::Source:
        if (x == 0.f) {
            fixed = "none";
            break;
        }
        std::snprintf(text, capacity, "%i", t);
        return true;
    // Only t == 1 is parallel; 0 and any other truncated value show serial.
    case Display::Routing: fixed = t == 1 ? "parallel" : "serial"; break;
    // t of 0, 1 and 2 name the three modes in order; a larger or negative t shows "fm".
    case Display::Combine: fixed = pickText(t, {"accumulate", "ringmod", "fm"}); break;
    // Eight names over a 0..13 range: t from 7 up to 13 all show "wavetable 2", and t of 0 shows
    // "off".
    case Display::Waveform:
        fixed = pickText(t, {"off", "sine", "sawtooth up", "sawtooth down", "pulse", "triangle",
                             "wavetable 1", "wavetable 2"});
        break;
    // Only the exact values 0, 1 and 0.5 get names, tested by float equality; anything else prints
    // the signed offset 2x - 1 in -1..1 with two decimals.
    case Display::Pan:
        // Exact comparisons: 0.50001 is not middle and falls through to the offset, printing
        // "0.00".
        if (x == 0.f) fixed = "left";
        else if (x == 1.f) fixed = "right";
        else if (x == 0.5f) fixed = "middle";
        else {
            // 0.75 prints "0.50" and 0.25 prints "-0.50"; the named ends and middle never reach
            // this line.
            std::snprintf(text, capacity, "%.2f", 2.f * x - 1.f);
            return true;
        }
        break;
    // Only t == 1 is "eqpower"; 0 and any other value are "linear".
    case Display::PanLaw: fixed = t == 1 ? "eqpower" : "linear"; break;
    // 0 is "off" and 1 "white"; t of 2 or more, or negative, shows "pink".
    case Display::Noise: fixed = pickText(t, {"off", "white", "pink"}); break;
    // t of 0..3 map in order; t past 3 shows "hold".
    case Display::ArpMode: fixed = pickText(t, {"off", "on", "one shot", "hold"}); break;
    // Any nonzero t is "user"; an x below 1, such as 0.9, truncates to 0 and shows "midi".
    case Display::ArpTime: fixed = t != 0 ? "user" : "midi"; break;
    // Same test as ArpTime: nonzero t is "down", 0 is "up".
    case Display::Direction: fixed = t != 0 ? "down" : "up"; break;
    // t of 0..3 map in order; t past 3 shows "low to high".
    case Display::NoteOrder:
        fixed = pickText(t, {"as played", "reversed", "high to low", "low to high"});
        break;
    // t of 0 is "off", 1 "lowpass", and 2 or any other value "highpass".
    case Display::CutMode: fixed = pickText(t, {"off", "lowpass", "highpass"}); break;
    // Any nonzero t is "subtract"; 0 is "add".
    case Display::CombMode: fixed = t != 0 ? "subtract" : "add"; break;
    }
    // Each case that breaks has set fixed to a literal, so copyText always gets a string here; a
    // name longer than capacity - 1 is cut, e.g. "sawtooth down" into capacity 6 gives "sawto",
    // and true is still returned.
    copyText(fixed, text, capacity);
    return true;
}

// Checks index against the whole table before set.real, which indexes the table unchecked; indexes
// inside the table but at or past kFirstSilentDisplay are then refused by displayTextForValue,
// which returns false for them.
bool parameterDisplayText(const ParameterSet& set, int index, char* text, std::size_t capacity) {
    if (index < 0 || index >= kParameterCount) return false;
    return displayTextForValue(index, set.real(index), text, capacity);
}

// An index outside the table copies the literal "" in place of a table read. Longer names are cut
// to capacity - 1 characters: "E1Release" into capacity 6 gives "E1Rel".
void copyParameterName(int index, char* text, std::size_t capacity) {
    copyText(index >= 0 && index < kParameterCount ? kParameterTable[index].name : "", text,
             capacity);
}

// Same rules as copyParameterName, for the unit label: "semitones" into capacity 5 gives "semi".
void copyParameterLabel(int index, char* text, std::size_t capacity) {
    copyText(index >= 0 && index < kParameterCount ? kParameterTable[index].label : "", text,
             capacity);
}

}  // namespace synth_a
