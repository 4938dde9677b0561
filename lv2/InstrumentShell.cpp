#include "InstrumentShell.h"

#include "BundleUris.h"

#include <lv2/atom/atom.h>

#include <cstring>
#include <utility>

#include "os/PluginPath.h"
#include "os/UserConfigFolder.h"

namespace lv2bundle {

std::string userConfigFolderOfThisBinary() {
    static const char anchor = 0;  // its address lies in the binary
    return os::userConfigFolder(os::moduleFilePath(&anchor));
}

const LV2_URID_Map* findUridMap(const LV2_Feature* const* features) {
    for (; features && *features; ++features)
        if (std::strcmp((*features)->URI, LV2_URID__map) == 0) return static_cast<const LV2_URID_Map*>((*features)->data);
    return nullptr;
}

InstrumentShell::InstrumentShell(const LV2_URID_Map& map, uint32_t controlCount, std::vector<float> initialPortValues,
                                 const char* stateKey, MidiTiming timing)
    : layout_{controlCount},
      timing_(timing),
      events_(map),
      controls_(std::move(initialPortValues)),
      stateKey_(map.map(map.handle, stateKey)),
      chunkType_(map.map(map.handle, LV2_ATOM__Chunk)),
      stringType_(map.map(map.handle, LV2_ATOM__String)),
      tuningScaleKey_(map.map(map.handle, kTuningScaleKey)),
      tuningMappingKey_(map.map(map.handle, kTuningMappingKey)) {}

void InstrumentShell::connectPort(uint32_t port, void* data) {
    if (port < layout_.controlCount)
        controls_.connect(port, static_cast<const float*>(data));
    else if (port == layout_.eventInput())
        eventPort_ = static_cast<const LV2_Atom_Sequence*>(data);
    else if (port == layout_.audioLeft())
        left_ = static_cast<float*>(data);
    else if (port == layout_.audioRight())
        right_ = static_cast<float*>(data);
}

void InstrumentShell::run(uint32_t frames) {
    if (portsRestored_) {
        controls_.takeCurrentValues();
        portsRestored_ = false;
    }
    controls_.forEachMove([this](uint32_t control, float value) { applyPort(control, value); });
    rendered_ = 0;
    events_.read(
        eventPort_, frames,
        [this](uint32_t frame, const uint8_t* bytes, uint32_t size) { deliverMidi(bytes, size, frame); },
        [this](uint32_t frame, double bpm) {
            if (timing_ == MidiTiming::AtItsFrame) renderUpTo(frame);
            hostTempo(bpm);
        });
    renderUpTo(frames);
}

// The cores take three-byte channel messages; shorter ones are padded,
// system exclusive and stray data bytes are not for them.
void InstrumentShell::deliverMidi(const uint8_t* bytes, uint32_t size, uint32_t frame) {
    if (size == 0 || size > 3 || (bytes[0] & 0x80) == 0) return;
    uint8_t message[3] = {};
    std::memcpy(message, bytes, size);
    if (timing_ == MidiTiming::AtItsFrame) renderUpTo(frame);
    midiMessage(message, frame);
}

void InstrumentShell::renderUpTo(uint32_t frame) {
    if (frame <= rendered_ || !left_ || !right_) return;
    render(left_ + rendered_, right_ + rendered_, frame - rendered_);
    rendered_ = frame;
}

LV2_State_Status InstrumentShell::save(LV2_State_Store_Function store, LV2_State_Handle handle) {
    const std::vector<uint8_t> blob = saveState();
    const LV2_State_Status saved =
        store(handle, stateKey_, blob.data(), blob.size(), chunkType_, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
    return saved == LV2_STATE_SUCCESS ? saveTuning(store, handle) : saved;
}

// Strings go with their terminating zero, as atom:String has them.
LV2_State_Status InstrumentShell::saveTuning(LV2_State_Store_Function store, LV2_State_Handle handle) {
    const tuning::TuningTexts texts = tuningTexts();
    if (texts.scale.empty()) return LV2_STATE_SUCCESS;
    const uint32_t flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    LV2_State_Status status =
        store(handle, tuningScaleKey_, texts.scale.c_str(), texts.scale.size() + 1, stringType_, flags);
    if (status == LV2_STATE_SUCCESS && !texts.mapping.empty())
        status = store(handle, tuningMappingKey_, texts.mapping.c_str(), texts.mapping.size() + 1, stringType_, flags);
    return status;
}

// A missing, mistyped or damaged blob leaves the instrument as it is.
LV2_State_Status InstrumentShell::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle) {
    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const void* data = retrieve(handle, stateKey_, &size, &type, &flags);
    if (!data) return LV2_STATE_ERR_NO_PROPERTY;
    if (type != chunkType_) return LV2_STATE_ERR_BAD_TYPE;
    if (!restoreState(static_cast<const uint8_t*>(data), size)) return LV2_STATE_ERR_UNKNOWN;
    restoreTuning(retrieve, handle);
    portsRestored_ = true;
    return LV2_STATE_SUCCESS;
}

// The project's tuning, or the standard keyboard when it saved none. A saved
// tuning that no longer reads is dropped for the standard keyboard as well:
// the project then plays in tune with how it was made more often than with
// whatever tuning the instance held before.
void InstrumentShell::restoreTuning(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle) {
    const tuning::TuningTexts texts{retrieveText(retrieve, handle, tuningScaleKey_),
                                    retrieveText(retrieve, handle, tuningMappingKey_)};
    std::string error;
    if (texts.scale.empty() || !setTuning(texts, error)) clearTuning();
}

// A string property's text without its terminating zero; empty when the
// property is missing or of another type.
std::string InstrumentShell::retrieveText(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                          LV2_URID key) const {
    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const void* data = retrieve(handle, key, &size, &type, &flags);
    if (!data || type != stringType_) return {};
    const auto* text = static_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
}

}  // namespace lv2bundle
