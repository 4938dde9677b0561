/*
 * Bridges the host's C function table to a C++ object. The constructor fills an AEffect with
 * static thunks and stores this in its object field, and each thunk recovers the instance through
 * fromAeffect before forwarding to a virtual method. dispatcher turns opcodes into those virtual
 * calls after checking pointers, indices and ranges, and hands editor opcodes to dispatchEditor.
 * The instance is deleted when the host sends effClose. Calls back to the host go through
 * callHost, and copyString, float2string and int2string fill the fixed-size text buffers the host
 * supplies.
 */
#include "AudioEffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AEffEditor.h"

namespace vst2 {

namespace {

// Every dispatcher opcode enters here; an AEffect whose magic field does not match answers 0
// without touching the object.
intptr_t dispatchThunk(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    if (!effect) return 0;
    if (opcode == effClose) {
        // The host gives the instance up: nothing may touch it after this.
        effect->dispatcher(opcode, index, value, ptr, opt);
        // close() has already run inside the dispatcher call above, and the host gets 1 whatever
        // that call returned.
        delete effect;
        return 1;
    }
    return effect->dispatcher(opcode, index, value, ptr, opt);
}

void processThunk(AEffect* e, float** inputs, float** outputs, int32_t frames) {
    // Zero or negative frame counts never reach the plug-in, so process overrides can assume at
    // least one frame.
    if (AudioEffect* effect = AudioEffect::fromAeffect(e); effect && frames > 0)
        effect->process(inputs, outputs, frames);
}

void processReplacingThunk(AEffect* e, float** inputs, float** outputs, int32_t frames) {
    if (AudioEffect* effect = AudioEffect::fromAeffect(e); effect && frames > 0)
        effect->processReplacing(inputs, outputs, frames);
}

void setParameterThunk(AEffect* e, int32_t index, float value) {
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    // Out-of-range indices are dropped here, so setParameter overrides only see 0 to
    // getNumParams() - 1.
    if (effect && index >= 0 && index < effect->getNumParams()) effect->setParameter(index, value);
}

float getParameterThunk(AEffect* e, int32_t index) {
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    if (effect && index >= 0 && index < effect->getNumParams()) return effect->getParameter(index);
    // An unknown instance or an out-of-range index reads as 0.
    return 0.f;
}

// Key events carry their modifier bits in the float argument; a host that
// sends anything else gets no modifiers rather than an undefined conversion.
unsigned char modifierBits(float opt) {
    // NaN fails both comparisons and also yields 0; 4.7 truncates to 4, while 300 gives 0.
    return opt >= 0.f && opt < 256.f ? static_cast<unsigned char>(opt) : 0;
}

}  // namespace

// Scans at most maxLen characters, so source need not be terminated within that span: "abcdef"
// with maxLen 3 gives "abc" with the zero at dest[3]. A null source or maxLen 0 leaves an empty
// string; a null dest or negative maxLen writes nothing.
void copyString(char* dest, const char* source, int32_t maxLen) {
    if (!dest || maxLen < 0) return;
    int32_t n = 0;
    if (source)
        while (n < maxLen && source[n]) ++n;
    if (source) std::memcpy(dest, source, static_cast<size_t>(n));
    dest[n] = 0;
}

AudioEffect::AudioEffect(HostCallback host, int32_t numPrograms, int32_t numParams)
    : audioMaster(host), numPrograms(numPrograms), numParams(numParams) {
    // fromAeffect checks this magic before using object, so no thunk reaches the instance without
    // it.
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchThunk;
    cEffect.process = processThunk;
    cEffect.setParameter = setParameterThunk;
    cEffect.getParameter = getParameterThunk;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    // One input and two outputs stand until setNumInputs or setNumOutputs change them.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.f;
    cEffect.object = this;
    cEffect.version = 1;
    // The pointer is filled here, but kFlagCanReplacing is only set by canProcessReplacing.
    cEffect.processReplacing = processReplacingThunk;
}

// The instance owns its editor (see setEditor), so the editor is deleted with it.
AudioEffect::~AudioEffect() { delete editor; }

AudioEffect* AudioEffect::fromAeffect(AEffect* effect) {
    if (!effect || effect->magic != kEffectMagic) return nullptr;
    return static_cast<AudioEffect*>(effect->object);
}

// flag is a bit mask, so several EffectFlags or-ed together are set or cleared at once.
void AudioEffect::setFlag(int32_t flag, bool state) {
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    // Without this check, passing the current editor would delete it and then keep the deleted
    // pointer.
    if (editor == newEditor) return;
    delete editor;
    editor = newEditor;
    // Keeps kFlagHasEditor in step with the pointer: passing null deletes the old editor and
    // clears the flag.
    setFlag(kFlagHasEditor, editor != nullptr);
}

// The default audio callbacks leave the output buffers untouched.
void AudioEffect::process(float**, float**, int32_t) {}
void AudioEffect::processReplacing(float**, float**, int32_t) {}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (!audioMaster) return 0;
    // The host receives this instance's own AEffect as the first argument.
    return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}

int32_t AudioEffect::getMasterVersion() {
    int32_t version = static_cast<int32_t>(callHost(audioMasterVersion));
    // A host that answers 0, or no host callback at all, is reported as version 1.
    return version ? version : 1;
}

// The plug-in's own value changes first; the host is then told with the index in index and the
// value in opt.
void AudioEffect::setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

// Every editor opcode answers 0 while no editor is set; otherwise the editor's booleans become 1
// or 0.
intptr_t AudioEffect::dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (!editor) return 0;
    switch (opcode) {
        case effEditGetRect:
            // ptr is where the editor writes a pointer to its rectangle, so a null ptr answers 0
            // without asking the editor.
            if (!ptr) return 0;
            return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen:
            return editor->open(ptr) ? 1 : 0;
        case effEditClose:
            editor->close();
            return 1;
        case effEditIdle:
            editor->idle();
            return 1;
        case effSetEditKnobMode:
            return editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
        case effEditKeyDown:
        case effEditKeyUp: {
            // The character arrives in index, the virtual key in value (truncated to a byte) and
            // the modifiers in opt.
            VstKeyCode key{index, static_cast<unsigned char>(value), modifierBits(opt)};
            bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
            return used ? 1 : 0;
        }
        default:
            return 0;
    }
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // Program numbers come in value and parameter numbers in index; these checks keep out-of-range
    // numbers away from the overrides.
    auto programIndexValid = [&](intptr_t p) { return p >= 0 && p < numPrograms; };
    auto paramIndexValid = [&] { return index >= 0 && index < numParams; };
    switch (opcode) {
        case effOpen:
            open();
            return 0;
        case effClose:
            close();
            return 0;
        case effSetProgram:
            if (programIndexValid(value)) setProgram(static_cast<int32_t>(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
            if (ptr) setProgramName(static_cast<char*>(ptr));
            return 0;
        case effGetProgramName:
            if (ptr) getProgramName(static_cast<char*>(ptr));
            return 0;
        case effGetParamLabel:
            if (!ptr) return 0;
            // An out-of-range index still gets an empty string, so the host reads "" rather than
            // whatever its buffer held.
            if (paramIndexValid())
                getParameterLabel(index, static_cast<char*>(ptr));
            else
                *static_cast<char*>(ptr) = 0;
            return 0;
        case effGetParamDisplay:
            if (!ptr) return 0;
            if (paramIndexValid())
                getParameterDisplay(index, static_cast<char*>(ptr));
            else
                *static_cast<char*>(ptr) = 0;
            return 0;
        case effGetParamName:
            if (!ptr) return 0;
            if (paramIndexValid())
                getParameterName(index, static_cast<char*>(ptr));
            else
                *static_cast<char*>(ptr) = 0;
            return 0;
        case effSetSampleRate:
            // Non-finite or non-positive rates are ignored and the previous rate stays.
            if (std::isfinite(opt) && opt > 0.f) setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            // Accepts 1 to 16777216 (1 << 24) frames; anything else keeps the previous block size.
            if (value > 0 && value <= (1 << 24)) setBlockSize(static_cast<int32_t>(value));
            return 0;
        case effMainsChanged:
            // The flag turns true only after resume() has returned and false before suspend()
            // starts; the release stores pair with the acquire load in isProcessingActive.
            if (value) {
                resume();
                processingActive.store(true, std::memory_order_release);
            } else {
                processingActive.store(false, std::memory_order_release);
                suspend();
            }
            return 0;
        case effGetChunk:
            // Chunks are only exchanged once programsAreChunks() has set kFlagProgramChunks; index
            // is passed on as a bool.
            if (!ptr || !(cEffect.flags & kFlagProgramChunks)) return 0;
            return getChunk(static_cast<void**>(ptr), index != 0);
        case effSetChunk:
            // value carries the chunk's byte size, and zero or negative sizes are refused before
            // setChunk sees them.
            if (!ptr || !(cEffect.flags & kFlagProgramChunks) || value <= 0) return 0;
            return setChunk(ptr, static_cast<int32_t>(value), index != 0);
        case effEditGetRect:
        case effEditOpen:
        case effEditClose:
        case effEditIdle:
        case effSetEditKnobMode:
        case effEditKeyDown:
        case effEditKeyUp:
            return dispatchEditor(opcode, index, value, ptr, opt);
        default:
            return 0;
    }
}

void AudioEffect::float2string(float value, char* text, int32_t maxLen) {
    if (!text) return;
    constexpr int kWidth = 8;  // characters the digits, the point and the sign share
    double v = static_cast<double>(value);
    // The negative bound has one digit fewer because the sign takes one of the eight characters.
    if (!std::isfinite(v) || v > 99999999. || v < -9999999.) {
        copyString(text, "Huge!", maxLen);
        return;
    }
    bool negative = v < 0;
    if (negative) v = -v;
    double integral = std::floor(v);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%s%.0f.", negative ? "-" : "", integral);
    int used = static_cast<int>(std::strlen(digits));
    if (used < kWidth) {
        int fractionDigits = kWidth - used;
        double fraction = std::floor((v - integral) * std::pow(10.0, fractionDigits));
        char tail[16];
        // The zero padding keeps leading fraction zeros: 0.0625 needs "062500" after "0.", not
        // "62500".
        std::snprintf(tail, sizeof tail, "%0*.0f", fractionDigits, fraction);
        tail[fractionDigits] = 0;  // guard against a rounding carry into a ninth digit
        std::strncat(digits, tail, sizeof digits - std::strlen(digits) - 1);
    }
    copyString(text, digits, maxLen);
}

// Keeps to the same eight characters as float2string: up to 99999999, or -9999999 with the sign;
// 100000000 and -10000000 already print "Huge!".
void AudioEffect::int2string(int32_t value, char* text, int32_t maxLen) {
    if (!text) return;
    char digits[16];
    if (value >= 100000000 || value <= -10000000)
        std::snprintf(digits, sizeof digits, "Huge!");
    else
        std::snprintf(digits, sizeof digits, "%d", value);
    // maxLen still bounds the copy, so a host buffer shorter than the text gets a truncated
    // string.
    copyString(text, digits, maxLen);
}

}  // namespace vst2
