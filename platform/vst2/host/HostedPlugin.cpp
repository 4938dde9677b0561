/*
 * Drives one VST 2 plug-in as a host does. load opens the library and calls its entry point while
 * the thread-local loading pointer lets the shared callback answer. It then checks the magic and
 * registers the effect, so that later callbacks find this object. start and stop bracket
 * processing, while sendEvents and runProcess feed the plug-in MIDI and silent input and advance
 * the transport's sample position. Text is read through zeroed fixed-size buffers. The destructor
 * winds the effect down and unregisters it before the library is closed.
 */
#include "HostedPlugin.h"

#include <algorithm>
#include <cstring>

#include "HostRegistry.h"
#include "SharedLibrary.h"

namespace vst2 {

namespace {

// Plug-ins write past the interface's short string limits often enough that
// every text buffer handed to one is generous.
constexpr size_t kTextBuffer = 512;

// Either out-parameter may be null; each one that is given is filled.
void fail(std::string* error, LoadError* code, LoadError what, const std::string& message) {
    if (error) *error = message;
    if (code) *code = what;
}

}  // namespace

std::unique_ptr<HostedPlugin> HostedPlugin::load(const std::string& path, std::string* error,
                                                 LoadError* code) {
    // Reset first, so a successful load leaves the code at None.
    if (code) *code = LoadError::None;
    std::string why;
    void* library = openSharedLibrary(path, why);
    if (!library) {
        fail(error, code, LoadError::CannotOpen, "cannot load plug-in " + path + ": " + why);
        return nullptr;
    }
    // VSTPluginMain is tried first; main is looked up only when it is missing.
    auto entry = reinterpret_cast<EntryProc>(findLibrarySymbol(library, "VSTPluginMain"));
    if (!entry) entry = reinterpret_cast<EntryProc>(findLibrarySymbol(library, "main"));
    if (!entry) {
        closeSharedLibrary(library);
        fail(error, code, LoadError::NoEntryPoint,
             "plug-in " + path + " has no VST entry point (VSTPluginMain or main)");
        return nullptr;
    }

    std::unique_ptr<HostedPlugin> plugin(new HostedPlugin());
    plugin->library_ = library;
    plugin->path_ = path;
    // Set only around the entry call. The effect does not exist yet, so callbacks made during its
    // creation can reach this object only through the thread's loading pointer.
    setLoadingPlugin(plugin.get());
    AEffect* effect = entry(&HostedPlugin::hostCallback);
    setLoadingPlugin(nullptr);
    if (!effect) {
        fail(error, code, LoadError::NoEffect, "plug-in " + path + " returned no effect");
        return nullptr;  // the destructor unloads the library
    }
    if (effect->magic != kEffectMagic) {
        fail(error, code, LoadError::BadMagic,
             "plug-in " + path + " returned a record that is not a VST effect");
        return nullptr;
    }
    plugin->effect_ = effect;
    // Registered only once every check has passed; from here on, the callback finds this object by
    // its effect.
    registerHostedEffect(effect, plugin.get());
    return plugin;
}

HostedPlugin::~HostedPlugin() {
    if (effect_) {
        // The editor is closed and processing is stopped before effClose, the reverse of the order
        // in which they were set up.
        if (editorOpen_) closeEditor();
        if (running_) stop();
        effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.f);
        // Unregistered after effClose, so callbacks made while the effect closes still find this
        // object.
        unregisterHostedEffect(effect_);
        effect_ = nullptr;
    }
    if (library_) closeSharedLibrary(library_);
}

intptr_t HostedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void HostedPlugin::start(double sampleRate, int32_t maxBlockSize) {
    // Calling start again restarts the plug-in: effMainsChanged(0) goes out before the new rate
    // and block size.
    if (running_) stop();
    sampleRate_ = sampleRate;
    // Clamped to at least 1; for example, 0 or -5 becomes 1.
    blockSize_ = std::max<int32_t>(1, maxBlockSize);
    // effOpen is sent once for the life of the effect, however often start and stop alternate.
    if (!opened_) {
        dispatch(effOpen);
        opened_ = true;
    }
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate_));
    dispatch(effSetBlockSize, 0, blockSize_);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    running_ = true;
}

void HostedPlugin::stop() {
    // Does nothing when not running, so the destructor and start can call it unconditionally.
    if (!running_) return;
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    running_ = false;
}

std::string HostedPlugin::askString(int32_t opcode, int32_t index) {
    char text[kTextBuffer] = {};
    dispatch(opcode, index, 0, text);
    // Forces a terminator in case the plug-in fills the whole buffer without one.
    text[kTextBuffer - 1] = 0;
    return text;
}

std::string HostedPlugin::effectName() { return askString(effGetEffectName); }
std::string HostedPlugin::vendorString() { return askString(effGetVendorString); }
std::string HostedPlugin::productString() { return askString(effGetProductString); }
int32_t HostedPlugin::vendorVersion() { return static_cast<int32_t>(dispatch(effGetVendorVersion)); }
int32_t HostedPlugin::vstVersion() { return static_cast<int32_t>(dispatch(effGetVstVersion)); }

int32_t HostedPlugin::canDo(const std::string& capability) {
    // Copied into a writable buffer, because the dispatcher takes a non-const pointer.
    std::vector<char> text(capability.begin(), capability.end());
    text.push_back(0);
    return static_cast<int32_t>(dispatch(effCanDo, 0, 0, text.data()));
}

std::string HostedPlugin::parameterName(int32_t index) { return askString(effGetParamName, index); }
std::string HostedPlugin::parameterLabel(int32_t index) { return askString(effGetParamLabel, index); }
std::string HostedPlugin::parameterDisplay(int32_t index) { return askString(effGetParamDisplay, index); }

float HostedPlugin::getParameter(int32_t index) { return effect_->getParameter(effect_, index); }

void HostedPlugin::setParameter(int32_t index, float value) { effect_->setParameter(effect_, index, value); }

int32_t HostedPlugin::findParameter(const std::string& name) {
    int32_t found = -1;
    for (int32_t i = 0; i < numParams(); ++i) {
        if (parameterName(i) != name) continue;
        // A second match ends the scan at once. With names A, B, A: A gives -2, B gives 1, and C
        // gives -1.
        if (found >= 0) return -2;
        found = i;
    }
    return found;
}

void HostedPlugin::setProgram(int32_t program) { dispatch(effSetProgram, 0, program); }
int32_t HostedPlugin::program() { return static_cast<int32_t>(dispatch(effGetProgram)); }

std::string HostedPlugin::programName(int32_t index) {
    char text[kTextBuffer] = {};
    // A zero answer means the plug-in lacks indexed names, so control falls through to switching
    // programs.
    if (dispatch(effGetProgramNameIndexed, index, -1, text)) {
        text[kTextBuffer - 1] = 0;
        return text;
    }
    // The fallback sends the plug-in two program changes, ending on the program that was current
    // before.
    int32_t current = program();
    setProgram(index);
    std::string name = askString(effGetProgramName);
    setProgram(current);
    return name;
}

void HostedPlugin::sendEvents(const std::vector<VstMidiEvent>& events) {
    // VstEvents ends in a two-entry pointer array that real hosts extend.
    size_t count = events.size();
    size_t header = offsetof(VstEvents, events);
    // The pointer array gets at least two slots because VstEvents declares two, and the event
    // copies follow it. Three events take the header, 3 pointers and 3 copies; no events take the
    // header and 2 null pointers.
    size_t bytes = header + std::max<size_t>(count, 2) * sizeof(VstEvent*) + count * sizeof(VstMidiEvent);
    // Kept in a member and zero-filled, so the list stays valid until the next sendEvents.
    eventsStorage_.assign(bytes, 0);
    auto* list = reinterpret_cast<VstEvents*>(eventsStorage_.data());
    auto* pointers = reinterpret_cast<VstEvent**>(eventsStorage_.data() + header);
    auto* copies = reinterpret_cast<VstMidiEvent*>(eventsStorage_.data() + header +
                                                   std::max<size_t>(count, 2) * sizeof(VstEvent*));
    list->numEvents = static_cast<int32_t>(count);
    for (size_t i = 0; i < count; ++i) {
        copies[i] = events[i];
        // Type and size are overwritten, so callers need not set them.
        copies[i].type = kVstMidiType;
        copies[i].byteSize = sizeof(VstMidiEvent);
        pointers[i] = reinterpret_cast<VstEvent*>(&copies[i]);
    }
    dispatch(effProcessEvents, 0, 0, list);
}

void HostedPlugin::runProcess(float* const* outputs, int32_t frames, bool replacing) {
    if (frames <= 0) return;
    // A negative input count is treated as no inputs.
    size_t inputs = static_cast<size_t>(std::max(0, numInputs()));
    if (inputBuffers_.size() != inputs) inputBuffers_.resize(inputs);
    // At least one slot, so data() is a usable pointer even for a plug-in with no inputs.
    inputPointers_.resize(std::max<size_t>(inputs, 1));
    for (size_t i = 0; i < inputs; ++i) {
        // Refilled with zeros on every call, so each block's inputs start silent whatever the
        // plug-in wrote into them before.
        inputBuffers_[i].assign(static_cast<size_t>(frames), 0.f);
        inputPointers_[i] = inputBuffers_[i].data();
    }
    inProcess_.store(true);
    auto proc = replacing ? effect_->processReplacing : effect_->process;
    // With no process function the plug-in produces nothing, but the transport still advances.
    if (proc) proc(effect_, inputPointers_.data(), const_cast<float**>(outputs), frames);
    inProcess_.store(false);
    // For example, two 512-frame blocks move samplePos forward by 1024.
    transport_.samplePos += frames;
}

void HostedPlugin::processReplacing(float* const* outputs, int32_t frames) {
    runProcess(outputs, frames, true);
}

void HostedPlugin::processAccumulating(float* const* outputs, int32_t frames) {
    runProcess(outputs, frames, false);
}

HostLog HostedPlugin::log() {
    std::lock_guard<std::mutex> guard(logLock_);
    return log_;
}

void HostedPlugin::clearLog() {
    std::lock_guard<std::mutex> guard(logLock_);
    log_ = HostLog{};
}

bool HostedPlugin::editorRect(ERect& rect) {
    ERect* answer = nullptr;
    if (!hasEditor()) return false;
    // The plug-in writes a pointer to its own ERect, whose contents are copied out.
    dispatch(effEditGetRect, 0, 0, &answer);
    if (!answer) return false;
    rect = *answer;
    return true;
}

bool HostedPlugin::openEditor(void* parentWindow) {
    if (!hasEditor()) return false;
    // Hosts differ in what effEditOpen returns; plug-ins commonly answer 0 on success.
    dispatch(effEditOpen, 0, 0, parentWindow);
    // Set so that idleEditor and closeEditor reach the plug-in from now on.
    editorOpen_ = true;
    return true;
}

void HostedPlugin::idleEditor() {
    if (editorOpen_) dispatch(effEditIdle);
}

bool HostedPlugin::setEditorScale(float factor) {
    // A nonzero answer means the plug-in accepted the scale.
    return dispatch(effVendorSpecific, kEditorScaleCallIndex, kEditorScaleCallValue, nullptr, factor) != 0;
}

void HostedPlugin::closeEditor() {
    if (!editorOpen_) return;
    dispatch(effEditClose);
    editorOpen_ = false;
}

}  // namespace vst2
