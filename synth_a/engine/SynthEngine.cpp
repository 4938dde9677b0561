/*
 * The public face of the engine: it owns an EngineCore and forwards each call to the core
 * functions or to one program's ParameterSet. Most methods first check the program (0-127) and
 * parameter index (0-248); out of range, getters return 0 or false and setters do nothing. create
 * builds the core with createEngineCore and free takes it down in reverse, so free expects a
 * pointer from create. Program names cross with strnlen and memcpy, so both directions stay within
 * the 24-byte field and end terminated.
 */
#include "synth_a/engine/SynthEngine.h"

#include <cstring>

#include "synth_a/engine/EngineCore.h"

namespace synth_a {
namespace {

bool validProgram(int p) { return p >= 0 && p < kProgramCount; }
bool validIndex(int i) { return i >= 0 && i < kParameterCount; }

}  // namespace

SynthEngine* SynthEngine::create() {
    SynthEngine* engine = new SynthEngine;
    engine->core_ = new EngineCore;
    createEngineCore(*engine->core_);
    return engine;
}

void SynthEngine::free(SynthEngine* engine) {
    // A null engine is accepted; the core is freed with freeEngineCore before its storage and the
    // engine are deleted.
    if (!engine) return;
    freeEngineCore(*engine->core_);
    delete engine->core_;
    delete engine;
}

void SynthEngine::setSampleRate(int sampleRate) { setEngineSampleRate(*core_, sampleRate); }
int SynthEngine::sampleRate() const { return core_->sampleRate; }

void SynthEngine::midiInput(const uint8_t* bytes, int messageCount, int program) {
    engineMidiInput(*core_, bytes, messageCount, program);
}

void SynthEngine::render(int channel, float* left, float* right, int frames, RenderMode mode) {
    renderChannel(*core_, channel, left, right, frames, mode == RenderMode::Replace);
}

void SynthEngine::allNotesOff(int channel) { requestAllNotesOff(*core_, channel); }
float SynthEngine::time() const { return core_->time; }

float SynthEngine::getParameter(int program, int index) const {
    // Outside the ranges the result is 0, the same value a zeroed norm reads as.
    if (!validProgram(program) || !validIndex(index)) return 0.f;
    return core_->programs[program].parameters.norm(index);
}

void SynthEngine::setParameter(int program, int index, float norm) {
    if (!validProgram(program) || !validIndex(index)) return;
    core_->programs[program].parameters.setNorm(index, norm);
}

void SynthEngine::setParameterReal(int program, int index, float value) {
    if (!validProgram(program) || !validIndex(index)) return;
    core_->programs[program].parameters.setReal(index, value);
}

void SynthEngine::loadDefaultParameters(int program) {
    if (!validProgram(program)) return;
    synth_a::loadDefaultParameters(core_->programs[program].parameters);
}

// Needs no program, since names are the same for every program; copyParameterName gives an empty
// text for indices outside 0..248.
void SynthEngine::getParameterName(int index, char* text, std::size_t capacity) {
    copyParameterName(index, text, capacity);
}

void SynthEngine::getParameterLabel(int index, char* text, std::size_t capacity) {
    copyParameterLabel(index, text, capacity);
}

bool SynthEngine::getParameterDisplay(int program, int index, char* text,
                                      std::size_t capacity) const {
    // An invalid program returns false and leaves text alone; the index goes to
    // parameterDisplayText as given.
    if (!validProgram(program)) return false;
    return parameterDisplayText(core_->programs[program].parameters, index, text, capacity);
}

void SynthEngine::getProgramName(int program, char* text, std::size_t capacity) const {
    // With zero capacity nothing is written, not even a terminator; otherwise text is emptied
    // first, so an invalid program still yields a terminated empty string.
    if (capacity == 0) return;
    text[0] = '\0';
    if (!validProgram(program)) return;
    const char* name = core_->programs[program].name;
    // The stored name is read up to 23 bytes and then cut to capacity - 1; a 10-byte name into
    // capacity 6 gives 5 characters plus the terminator.
    std::size_t length = strnlen(name, kProgramNameSize - 1);
    if (length >= capacity) length = capacity - 1;
    std::memcpy(text, name, length);
    text[length] = '\0';
}

void SynthEngine::setProgramName(int program, const char* text) {
    if (!validProgram(program) || text == nullptr) return;
    char* name = core_->programs[program].name;
    // At most 23 bytes are taken from text, and the rest of the 24-byte field is zeroed, so at
    // least the last byte is a terminator and no old characters remain; "Bass" leaves 20 zero
    // bytes.
    std::size_t length = strnlen(text, kProgramNameSize - 1);
    std::memcpy(name, text, length);
    std::memset(name + length, 0, kProgramNameSize - length);
}

}  // namespace synth_a
