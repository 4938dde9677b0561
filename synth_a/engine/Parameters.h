// The 249 parameters of a synth A program: their static description (name, label,
// range, default, how the engine reads them, how the host sees them) and the
// per-program record that holds the stored norm.
//
// Norms cross threads: the host and the editor write them on their own threads
// while the audio thread reads them once or twice per 256-sample block. They are
// relaxed atomics, so a read sees either the old or the new float, never a torn
// value, at the cost of a plain load on x86-64.
#pragma once

#include <atomic>
#include <cstddef>

namespace synth_a {

constexpr int kParameterCount = 249;

// Parameter indices. The three oscillators, the four LFOs and the four envelopes
// are blocks of equal layout; use the block start plus the offsets below.
namespace param {
enum Index : int {
    Gain = 0,
    FilterMode = 1,  // 0 serial, 1 parallel
    MaxPoly = 2,
    Glide = 3,
    UnisonDetune = 4,
    UnisonCount = 5,
    PwSemitones = 6,  // pitch-bend range
    ModVibrato = 7,   // "MOD:*": how far the modulation wheel moves each target
    ModGlide = 8,
    ModLowPassCutoff = 9,
    ModLowPassResonance = 10,
    ModHighPassCutoff = 11,
    ModHighPassResonance = 12,
    ModBandPassFrequency = 13,
    ModBandPassQ = 14,
    ModNotchFrequency = 15,
    ModNotchQ = 16,
    Osc1 = 17,
    Osc2 = 40,
    Osc3 = 63,
    NoiseMode = 86,
    NoiseAmp = 87,
    NoiseAmpLfo = 88,
    NoiseAmpEnv = 89,
    NoisePan = 90,
    NoisePanLaw = 91,
    NoisePanLfo = 92,
    NoisePanEnv = 93,
    ArpMode = 94,
    ArpOctaveRange = 95,  // reserved
    ArpTempo = 96,
    ArpTime = 97,
    ArpLength = 98,
    ArpOctaveDirection = 99,  // reserved
    ArpNoteOrder = 100,
    ArpMaxNotes = 101,  // reserved
    ArpCutMode = 102,   // reserved
    ArpPatternReset = 103,
    ArpPattern1 = 104,  // ArpPattern1 + step, step 0..31
    Lfo1 = 136,
    Env1 = 152,
    LowPassOn = 176,
    LowPassCutoff = 177,
    LowPassResonance = 178,
    LowPassCutoffLfo = 179,
    LowPassCutoffEnv = 180,
    LowPassResonanceLfo = 181,
    LowPassResonanceEnv = 182,
    HighPassOn = 183,
    HighPassCutoff = 184,
    HighPassResonance = 185,
    HighPassCutoffLfo = 186,
    HighPassCutoffEnv = 187,
    HighPassResonanceLfo = 188,
    HighPassResonanceEnv = 189,
    BandPassOn = 190,
    BandPassFrequency = 191,
    BandPassGain = 192,
    BandPassQ = 193,
    BandPassFrequencyLfo = 194,
    BandPassFrequencyEnv = 195,
    NotchOn = 196,
    NotchFrequency = 197,
    NotchQ = 198,
    NotchFrequencyLfo = 199,
    NotchFrequencyEnv = 200,
    CombOn = 201,
    CombMode = 202,
    CombDelay = 203,
    CombFeedback = 204,
    ChorusOn = 205,
    ChorusMinDelay = 206,
    ChorusMaxDelay = 207,
    ChorusRateLeft = 208,
    ChorusRateRight = 209,
    ChorusGain = 210,
    PhaserOn = 211,
    PhaserSync = 212,  // reserved
    PhaserRate = 213,
    PhaserFeedback = 214,
    DistortionOn = 215,
    DistortionType = 216,
    DistortionGain = 217,
    DistortionBitDepth = 218,
    DistortionRate = 219,
    DelayOn = 220,
    DelayLeft = 221,
    DelayRight = 222,
    DelayDecay = 223,
    ReverbOn = 224,
    ReverbRoom = 225,
    ReverbDamp = 226,
    ReverbWet = 227,
    ReverbDry = 228,
    ReverbWidth = 229,
    EqualiserOn = 230,
    Eq100 = 231,
    Eq1000 = 232,
    Eq4000 = 233,
    Eq8000 = 234,
    Eq12000 = 235,
    CombLfo = 236,
    CombEnv = 237,
    Unnamed238 = 238,  // reserved
    Lfo2Combine = 239,
    Lfo3Combine = 240,
    Lfo4Combine = 241,
    UnisonSpread = 242,
    UnisonSync = 243,  // reserved
    FlangerOn = 244,   // reserved 244..248: shown in the editor, read by nothing
    FlangerFrequency = 245,
    FlangerAmount = 246,
    FlangerWet = 247,
    Flanger4 = 248,
};

// Layout of one oscillator block (Osc1, Osc2, Osc3).
constexpr int kOscBlock = 23;
enum OscOffset : int {
    OscCombine = 0,
    OscWaveform = 1,
    OscDrive = 2,
    OscPulseWidth = 3,
    OscPwmRate = 4,
    OscPhaseLeft = 5,
    OscPhaseRight = 6,
    OscKeyTrack = 7,
    OscFmStrength = 8,
    OscAmplitude = 9,
    OscAmpLfo = 10,
    OscAmpEnv = 11,
    OscPitch = 12,
    OscPitchLfo = 13,
    OscPitchEnv = 14,
    OscOctave = 15,
    OscSemitone = 16,
    OscDetuneLeft = 17,
    OscDetuneRight = 18,
    OscPan = 19,
    OscPanLaw = 20,
    OscPanLfo = 21,
    OscPanEnv = 22,
};

// Layout of one LFO block (Lfo1 + 4 (n - 1)).
constexpr int kLfoBlock = 4;
enum LfoOffset : int { LfoWave = 0, LfoRetrigger = 1, LfoRate = 2, LfoDepth = 3 };

// Layout of one envelope block (Env1 + 6 (n - 1)).
constexpr int kEnvBlock = 6;
enum EnvOffset : int {
    EnvAttack = 0,
    EnvDecay = 1,
    EnvSustain = 2,
    EnvRelease = 3,
    EnvShape = 4,
    EnvPeak = 5,
};

constexpr int osc(int oscillator, int offset) { return Osc1 + kOscBlock * oscillator + offset; }
constexpr int lfo(int lfoIndex, int offset) { return Lfo1 + kLfoBlock * lfoIndex + offset; }
constexpr int env(int envIndex, int offset) { return Env1 + kEnvBlock * envIndex + offset; }
}  // namespace param

// How the engine reads a parameter.
enum class Read { Real, Integer };

// Which text the host sees for a parameter (None leaves the host's buffer alone).
enum class Display {
    None,
    Decimal,
    Integer,
    Milli,
    Percent,
    Degrees,
    Switch,
    Source,
    Routing,
    Combine,
    Waveform,
    Pan,
    PanLaw,
    Noise,
    ArpMode,
    ArpTime,
    Direction,
    NoteOrder,
    CutMode,
    CombMode,
};

// One row of the static parameter table; the same for every program.
struct ParameterInfo {
    const char* name;
    const char* label;
    float min;
    float max;
    float def;  // real value in a newly created default program
    Read read;
    Display display;
};

const ParameterInfo& parameterInfo(int index);

// One parameter of one program. min, max, name and label come from the static
// table; only norm varies. Host writes store norm as given, without any limit.
struct ParameterRecord {
    float min = 0.f;
    float max = 1.f;
    std::atomic<float> norm{0.f};
    const char* name = "";
    const char* label = "";
};

// The three reading rules.
float realValue(const ParameterRecord& record);   // min + (max - min) norm, limited
int integerValue(const ParameterRecord& record);  // real value rounded by its fraction
void setFromRealValue(ParameterRecord& record, float value);

// A program's full parameter list: only the norms, since ranges, names and
// labels are the same for every program (the static table). 128 programs per
// instance make this the bulk of an instance's memory, so it stays small.
struct ParameterSet {
    std::atomic<float> norms[kParameterCount];

    float norm(int index) const { return norms[index].load(std::memory_order_relaxed); }
    void setNorm(int index, float value) { norms[index].store(value, std::memory_order_relaxed); }
    float real(int index) const;  // the rules of realValue, with the table's range
    int integer(int index) const;
    void setReal(int index, float value);
};

// Sets every norm to 0.
void resetParameterSet(ParameterSet& set);
// Sets every parameter to its default real value (through the set-from-real rule).
void loadDefaultParameters(ParameterSet& set);

// Text shown to the host. Writes at most capacity bytes including the terminator;
// returns false (and leaves text untouched) for parameters that show no text.
bool parameterDisplayText(const ParameterSet& set, int index, char* text, std::size_t capacity);
// The same from a bare real value, for callers that have no program at hand.
bool displayTextForValue(int index, float real, char* text, std::size_t capacity);

// Copies the constant name or label into text (at most capacity bytes, always
// terminated). Indices outside 0..248 give an empty text.
void copyParameterName(int index, char* text, std::size_t capacity);
void copyParameterLabel(int index, char* text, std::size_t capacity);

}  // namespace synth_a
