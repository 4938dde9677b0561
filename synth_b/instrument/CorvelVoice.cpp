#include "synth_b/instrument/CorvelVoice.h"

#include <array>
#include <bit>
#include <cmath>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/CutoffTablePosition.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {

// The LFO and the envelope are signal outputs written every sample; the voice
// recomputes cutoff and DCO frequency from them once per control period.
constexpr int32_t kModulationDivider = 32;

// Source mixer gains of pulse, saw and sub; the noise level is "dco_noise".
constexpr float kPulseGain = -0.5f;
constexpr float kSawGain = 0.5f;
constexpr float kSubGain = -0.67f;

// Keyboard tracking of the cutoff is measured from this note frequency.
constexpr float kTrackingOriginHz = 33.0f;
constexpr float kTrackingScale = 10.703888f;
constexpr float kHighestCutoff = 0.999f;
constexpr float kLowestCutoffHz = 20.0f;
constexpr float kReferenceNyquist = 22050.0f;
// One unit of "dco_lfo" swings the DCO by a sixth of an octave.
constexpr float kDcoLfoOctaves = 0.16666667f;
// The full modulation wheel swings it by a semitone, on top of "dco_lfo".
constexpr float kWheelVibratoOctaves = 1.0f / 12.0f;

// Runs on every control step of every voice (LFO and envelope updates). The
// exponent is 0 whenever the bender or the LFO depth is at rest, and 2^0 is 1
// exactly, so that case needs no library call.
float powerOfTwo(float exponent) {
    if (exponent == 0.0f) return 1.0f;
    return static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
}

// x^4 in double: the square of a float is exact in double, so squaring it
// once more gives the correctly rounded double (the library's pow(x, 4) is
// within about half an ulp of it as well), at a fraction of pow's cost.
double fourthPowerOf(float x) {
    const double square = static_cast<double>(x) * static_cast<double>(x);
    return square * square;
}

float fourthPower(float x) { return x * x * x * x; }

// The LFO and the envelope call for a new cutoff and DCO frequency every
// control period, and mostly (a held note, a modulation depth of 0) the value
// comes out as before. Writing the same value again would change nothing in
// the module, so it is left out, and with it the module's recomputation. A 0
// is always written: it stops an oscillator, which the voice may have started
// since.
void writeIfChanged(GravoObject& module, int input, float value) {
    if (value != 0.0f && module.getInput(input)->ownValue == value) return;
    module.setInput(input, value);
}

}  // namespace

CorvelVoice::CorvelVoice(ObjectContext* ctx, int index, CorvelControl* control,
                         ADSR* mainEnvelope, ADSR* gateEnvelope, GravoObject* noiseSource,
                         GravoObject* lfo, GravoObject* lfoScaler)
    : GravoObject(ctx, kind::Voice),
      pulse(ctx, 2 * index),
      saw(ctx),
      sub(ctx, 2 * index + 1),
      vcf(ctx),
      balance(ctx),
      vca(ctx),
      sourceMixer(ctx, 4, false),
      pwmScaler(ctx),
      voiceIndex(index),
      control_(control),
      mainEnvelope_(mainEnvelope),
      gateEnvelope_(gateEnvelope),
      noiseSource_(noiseSource),
      lfo_(lfo),
      lfoScaler_(lfoScaler) {
    const std::string number = std::to_string(index);
    trigName_ = "trig" + number;
    envelopeSignalName_ = "sig" + number;
    syncName_ = "effect_sync" + number;
    pitchName_ = "voice" + number + "_pitch";
    gateName_ = "voice" + number + "_gate";
    cutoffInput_ = vcf.findInputIndex("cutoff");
    resonanceInput_ = vcf.findInputIndex("resonance");
    frequencyInput_ = saw.findInputIndex("frq");
    pulseFrequencyInput_ = pulse.findInputIndex("frq");
    mainLevel_ = mainEnvelope_->findOutput(envelopeSignalName_);
    gateLevel_ = gateEnvelope_->findOutput(envelopeSignalName_);

    declareInputs();
    wireSources();
    wireFilter();
    findRewiredPorts();
    takeOverOutput(vca.findOutput("sig"));
    constructed = true;
}

// The VCA's output is listed here too; it goes back before the VCA frees it.
CorvelVoice::~CorvelVoice() { releaseTakenOverPorts(); }

void CorvelVoice::declareInputs() {
    addInput("lfo", memberCallback<CorvelVoice, &CorvelVoice::onLfo>, 0, kModulationDivider);
    addInput("env", memberCallback<CorvelVoice, &CorvelVoice::onEnvelope>, 0, kModulationDivider);
    addInput("kbd", memberCallback<CorvelVoice, &CorvelVoice::onKeyboard>, 0, 1);
    addInput("bender", memberCallback<CorvelVoice, &CorvelVoice::onBender>, 0, 1);
    addInput("bender_dco", memberCallback<CorvelVoice, &CorvelVoice::onBenderDco>, 0, 1);
    addInput("bender_vcf", memberCallback<CorvelVoice, &CorvelVoice::onBenderVcf>, 0, 1);
    addInput("dco_lfo", memberCallback<CorvelVoice, &CorvelVoice::onDcoLfo>, 0, 1);
    addInput("mod_wheel", memberCallback<CorvelVoice, &CorvelVoice::onModWheel>, 0, 1);
    addInput("dco_pwm_mod", memberCallback<CorvelVoice, &CorvelVoice::onPwmSource>, 0, 1);
    addInput("dco_sub_switch", memberCallback<CorvelVoice, &CorvelVoice::onSubSwitch>, 0, 1);
    addInput("vcf_frq", memberCallback<CorvelVoice, &CorvelVoice::onCutoffBase>, 0, 1);
    addInput("vcf_res", memberCallback<CorvelVoice, &CorvelVoice::onResonance>, 0, 1);
    addInput("vcf_env_invert", memberCallback<CorvelVoice, &CorvelVoice::onEnvelopeInvert>, 0, 1);
    addInput("vcf_env", memberCallback<CorvelVoice, &CorvelVoice::onEnvelopeDepth>, 0, 1);
    addInput("vcf_lfo", memberCallback<CorvelVoice, &CorvelVoice::onLfoDepth>, 0, 1);
    addInput("vcf_kbd", memberCallback<CorvelVoice, &CorvelVoice::onKeyboardDepth>, 0, 1);
    addInput("vca_mode", memberCallback<CorvelVoice, &CorvelVoice::onVcaMode>, 0, 1);
    addInput("phaser_feedback", memberCallback<CorvelVoice, &CorvelVoice::onPhaserFeedback>, 0, 1);
}

// Oscillators, pulse-width scaler and source mixer. The callbacks that run
// while connecting are ignored (`constructed` is still false); the first
// program load sends every value again.
void CorvelVoice::wireSources() {
    attachVoiceSource(control_);
    for (const char* name : {"bender", "bender_dco", "bender_vcf", "dco_lfo"})
        connect(this, control_, name, name);

    connect(&pwmScaler, control_, "dco_pwm", "amp");
    connect(&pulse, &pwmScaler, "sig", "width");
    connect(this, control_, "dco_pwm_mod", "dco_pwm_mod");
    connect(&pulse, control_, "dco_pulse_switch", "amp");
    connect(&saw, control_, "dco_saw_switch", "amp");
    pwmConnection = connect(&pwmScaler, lfoScaler_, "sig", "sig");
    // Read whenever the width source is manual: the width is then "dco_pwm".
    pwmScaler.setInput("sig", 1.0f);

    sub.setInput("amp", 0.0f);
    subConnection = nullptr;
    connect(this, control_, "dco_sub_switch", "dco_sub_switch");

    connect(&sourceMixer, &pulse, "sig", "sig0");
    connect(&sourceMixer, &saw, "sig", "sig1");
    connect(&sourceMixer, &sub, "sig", "sig2");
    connect(&sourceMixer, noiseSource_, "sig", "sig3");
    connect(&sourceMixer, control_, "dco_noise", "amp3");
    sourceMixer.setInput("amp0", kPulseGain);
    sourceMixer.setInput("amp1", kSawGain);
    sourceMixer.setInput("amp2", kSubGain);
}

// Filter, balance, phaser and VCA, and the inputs that steer them.
void CorvelVoice::wireFilter() {
    connect(&vcf, &sourceMixer, "sigleft", "sig");
    connect(&balance, &sourceMixer, "sigleft", "pow");
    connect(this, mainEnvelope_, envelopeSignalName_, "env");
    connect(this, lfo_, "sig", "lfo");
    for (const char* name : {"vcf_frq", "vcf_res", "vcf_env_invert", "vcf_env", "vcf_lfo", "vcf_kbd"})
        connect(this, control_, name, name);
    connect(&balance, &vcf, "sig", "sig");

    // The gate envelope restarts this voice's phaser sweep on every attack
    // from idle.
    phaser = std::make_unique<Phaser>(&balance);
    connect(phaser.get(), control_, "phaser_rate", "rate");
    connect(phaser.get(), control_, "phaser_feedback", "feedback");
    connect(phaser.get(), gateEnvelope_, syncName_, "lfosync");
    connect(this, control_, "phaser_feedback", "phaser_feedback");

    // "amp" of the VCA stays unconnected until the first "vca_mode" value.
    connect(&vca, phaser.get(), "sig", "sig");
    connect(this, control_, "vca_mode", "vca_mode");
}

void CorvelVoice::attachVoiceSource(GravoObject* source) {
    connect(mainEnvelope_, source, gateName_, trigName_);
    connect(gateEnvelope_, source, gateName_, trigName_);
    connect(this, source, pitchName_, "kbd");
}

void CorvelVoice::updateCutoff() {
    if (!constructed) return;
    const float inv = 1.0f / context->nyquist;
    // The cutoff plays in hertz, so keyboard tracking, the floor and the
    // cutoff itself are counted in fractions of the 44.1 kHz Nyquist frequency
    // at every rate (toReference is exactly 1 at 44.1 kHz).
    const float toReference = context->nyquist / kReferenceNyquist;
    const float bend = powerOfTwo(benderVcfDepth * bender);
    const float s = vcfKbdDepth * ((pitch - kTrackingOriginHz * inv) * toReference) * kTrackingScale + cutoffBase +
                    vcfLfoDepth * lfoValue + vcfEnvDepth * envPolarity * envValue;
    float k = static_cast<float>(fourthPowerOf(bend * s));
    if (k >= kHighestCutoff) k = kHighestCutoff;
    // Written as "not above" so that a NaN cutoff also lands on the floor.
    const float lowest = kLowestCutoffHz * inv * toReference;
    if (!(k > lowest)) k = lowest;
    // The table position is a pure function of k: kept for the next update.
    if (k != cutoffFraction_) {
        cutoffFraction_ = k;
        cutoffPosition_ = cutoffTablePosition(k, kReferenceNyquist);
    }
    writeIfChanged(vcf, cutoffInput_, cutoffPosition_);
}

void CorvelVoice::updateDcoFrequency() {
    if (!constructed || pitch == 0.0f) return;
    float f = powerOfTwo(benderDcoDepth * bender) *
              powerOfTwo(lfoValue * dcoLfoDepth * kDcoLfoOctaves) * pitch;
    // A separate factor, so that a wheel at rest leaves f bit for bit alone.
    if (modWheel != 0.0f) f *= powerOfTwo(lfoValue * modWheel * kWheelVibratoOctaves);
    writeIfChanged(pulse, pulseFrequencyInput_, f);
    writeIfChanged(saw, frequencyInput_, f);
    writeIfChanged(sub, pulseFrequencyInput_, f * 0.5f);
}

void CorvelVoice::onLfo(float v, int32_t) {
    if (!constructed) return;
    lfoValue = v;
    updateCutoff();
    updateDcoFrequency();
}

void CorvelVoice::onEnvelope(float v, int32_t) {
    if (!constructed) return;
    envValue = v;
    updateCutoff();
}

void CorvelVoice::onKeyboard(float v, int32_t) {
    if (!constructed) return;
    pitch = v;
    updateCutoff();
    updateDcoFrequency();
}

void CorvelVoice::onBender(float v, int32_t) {
    if (!constructed) return;
    bender = v;
    updateCutoff();
    updateDcoFrequency();
}

void CorvelVoice::onBenderDco(float v, int32_t) {
    if (!constructed) return;
    benderDcoDepth = v;
    updateDcoFrequency();
}

void CorvelVoice::onBenderVcf(float v, int32_t) {
    if (!constructed) return;
    benderVcfDepth = v;
    updateCutoff();
}

void CorvelVoice::onModWheel(float v, int32_t) {
    if (!constructed) return;
    modWheel = v;
    updateDcoFrequency();
}

void CorvelVoice::onDcoLfo(float v, int32_t) {
    if (!constructed) return;
    dcoLfoDepth = v;
    updateDcoFrequency();
}

void CorvelVoice::findRewiredPorts() {
    rewired_.vcaSignal = vca.findInput("sig");
    rewired_.vcaAmp = vca.findInput("amp");
    rewired_.pwmSource = pwmScaler.findInput("sig");
    rewired_.subAmp = sub.findInput("amp");
    rewired_.balance = balance.findOutput("sig");
    rewired_.phaser = phaser->findOutput("sig");
    rewired_.lfoScaler = lfoScaler_->findOutput("sig");
    rewired_.mainEnvelope = mainEnvelope_->findOutput(envelopeSignalName_);
    rewired_.gateEnvelope = gateEnvelope_->findOutput(envelopeSignalName_);
    rewired_.subLevel = control_->findOutput("dco_sub");
}

// Three-way: 0 manual (width is "dco_pwm"), -1 the LFO (through its 0..1
// scaler), anything else the main envelope; the source is scaled by "dco_pwm".
void CorvelVoice::onPwmSource(float v, int32_t) {
    if (!constructed) return;
    if (v == 0.0f) {
        disconnect(pwmScaler.getInput(0));
        pwmConnection = nullptr;
    } else if (v == -1.0f) {
        pwmConnection = connect(&pwmScaler, rewired_.pwmSource, lfoScaler_, rewired_.lfoScaler);
    } else {
        pwmConnection = connect(&pwmScaler, rewired_.pwmSource, mainEnvelope_, rewired_.mainEnvelope);
    }
}

// Off leaves the sub reading its own level 0; on reconnects it to the current
// "dco_sub".
void CorvelVoice::onSubSwitch(float v, int32_t) {
    if (!constructed) return;
    if (v > 0.0f) {
        if (!subConnection) subConnection = connect(&sub, rewired_.subAmp, control_, rewired_.subLevel);
    } else if (subConnection) {
        disconnect(subConnection->input);
        subConnection = nullptr;
    }
}

void CorvelVoice::onCutoffBase(float v, int32_t) {
    if (!constructed) return;
    cutoffBase = v;
    updateCutoff();
}

void CorvelVoice::onResonance(float v, int32_t) {
    if (!constructed) return;
    vcf.setInput(resonanceInput_, v);
    updateCutoff();
}

void CorvelVoice::onEnvelopeInvert(float v, int32_t) {
    if (!constructed) return;
    envPolarity = v > 0.0f ? -1.0f : 1.0f;
}

void CorvelVoice::onEnvelopeDepth(float v, int32_t) {
    if (!constructed) return;
    vcfEnvDepth = fourthPower(v);
    updateCutoff();
}

void CorvelVoice::onLfoDepth(float v, int32_t) {
    if (!constructed) return;
    vcfLfoDepth = fourthPower(v);
    updateCutoff();
}

void CorvelVoice::onKeyboardDepth(float v, int32_t) {
    if (!constructed) return;
    vcfKbdDepth = v;
    updateCutoff();
}

// The envelopes are shared, so the last voice's call settles which one runs;
// every voice receives the same value. The one that does not drive the VCA is
// not stepped and holds its outputs.
void CorvelVoice::onVcaMode(float v, int32_t) {
    if (!constructed) return;
    const bool gate = v > 0.0f;
    ADSR* driving = gate ? gateEnvelope_ : mainEnvelope_;
    ADSR* idle = gate ? mainEnvelope_ : gateEnvelope_;
    connect(&vca, rewired_.vcaAmp, driving, gate ? rewired_.gateEnvelope : rewired_.mainEnvelope);
    vcaMode = gate ? 1 : 0;
    driving->start();
    idle->stop();
}

// A phaser switched off passes the balance's output on one sample later, which
// is also what the VCA, stepped before the balance, reads from the balance
// itself. Once the phaser's output equals the balance's (it has passed one
// sample on since it was switched off), the VCA reads the balance and the
// phaser stops, holding its state; the samples stay the same.
void CorvelVoice::bypassSwitchedOffPhaser() {
    if (phaserBypassed || !phaser->switchedOff()) return;
    const float passedOn = phaser->getOutput(0)->value;
    const float balanced = balance.getOutput(0)->value;
    if (std::bit_cast<uint32_t>(passedOn) != std::bit_cast<uint32_t>(balanced)) return;
    connect(&vca, rewired_.vcaSignal, &balance, rewired_.balance);
    phaser->stop();
    phaserBypassed = true;
}

// Switched on again (at any point between two samples): the phaser takes over
// with the output it would have had, the balance's last sample.
void CorvelVoice::onPhaserFeedback(float v, int32_t) {
    if (!constructed || !phaserBypassed || v == 0.0f) return;
    phaser->holdOutput(balance.getOutput(0)->value);
    connect(&vca, rewired_.vcaSignal, phaser.get(), rewired_.phaser);
    phaser->start();
    phaserBypassed = false;
}

bool CorvelVoice::checkActivity() {
    bypassSwitchedOffPhaser();
    const ADSR* envelope = vcaMode == 1 ? gateEnvelope_ : mainEnvelope_;
    const OutputPort* level = vcaMode == 1 ? gateLevel_ : mainLevel_;
    const ADSR::State stage = envelope->state(voiceIndex);
    const bool silent =
        stage == ADSR::Idle || (stage == ADSR::Sustain && level->value <= 0.0f);
    if (silent)
        parkModules();
    else
        startModules();
    return !silent;
}

bool CorvelVoice::checkVoiceActivity(std::span<CorvelVoice* const> voices) {
    bool any = false;
    for (CorvelVoice* voice : voices) any = voice->checkActivity() || any;
    return any;
}

std::array<GravoObject*, 8> CorvelVoice::parkableModules() {
    return {&pwmScaler, &pulse, &saw, &sub, &sourceMixer, &vcf, &balance, &vca};
}

// The phaser keeps running: it is the only cost of a silent voice.
void CorvelVoice::parkModules() {
    parked = true;
    for (GravoObject* module : parkableModules()) module->stop();
    pulse.reset();
    sub.reset();
    saw.reset();
}

// start() enters a module in its list only once.
void CorvelVoice::startModules() {
    parked = false;
    for (GravoObject* module : parkableModules()) module->start();
}

}  // namespace synth_b
