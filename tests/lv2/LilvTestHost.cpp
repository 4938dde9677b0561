/*
 * Drives one lilv plug-in instance as a host does, with every buffer owned by the host object. The
 * constructor fills portValues_ with each port's default and instantiates with urid map and unmap.
 * It connects control ports to portValues_, atom ports to eventBuffer_ and the rest to left_ and
 * right_, then activates; from then on, writes to portValues_ reach the plug-in at its next run.
 * render cuts a run into blocks and rewrites eventBuffer_ before each one. State goes through lilv
 * (project text, presets), with portValue and setPortValue bridging to portValues_, or straight
 * through the plug-in's LV2_State_Interface with the local store and retrieve callbacks.
 */
#include "LilvTestHost.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/midi/midi.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

namespace lv2test {

namespace {

// Subject URI that lilv writes for the saved state in the project text.
constexpr const char* kStateUri = "urn:test:state";

struct RawBlob {
    const std::vector<uint8_t>* bytes;
    uint32_t type;
};

// Hands back the one blob whatever key the plug-in asks for, with the type the test chose, so a
// restore sees those bytes under each key it reads.
const void* retrieveRaw(LV2_State_Handle handle, uint32_t, size_t* size, uint32_t* type, uint32_t* flags) {
    const auto* blob = static_cast<const RawBlob*>(handle);
    *size = blob->bytes->size();
    *type = blob->type;
    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    return blob->bytes->data();
}

// Key, type and flags are dropped: each store replaces the blob, so after a save it holds only the
// last value stored.
LV2_State_Status storeRaw(LV2_State_Handle handle, uint32_t, const void* value, size_t size, uint32_t, uint32_t) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    static_cast<std::vector<uint8_t>*>(handle)->assign(bytes, bytes + size);
    return LV2_STATE_SUCCESS;
}

// Properties by key and type, as numbers of the host's map.
struct RawProperty {
    std::vector<uint8_t> bytes;
    uint32_t type;
};
using RawProperties = std::map<uint32_t, RawProperty>;

// Keeps each stored value under its key; a second store with the same key replaces the first.
LV2_State_Status storeProperty(LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type,
                               uint32_t) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    (*static_cast<RawProperties*>(handle))[key] = {std::vector<uint8_t>(bytes, bytes + size), type};
    return LV2_STATE_SUCCESS;
}

// A key not in the map yields null, which is how the plug-in learns the property is absent; the
// returned pointer stays valid as long as the map lives, and restoreProperties keeps it alive for
// the whole restore call.
const void* retrieveProperty(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) {
    const auto& properties = *static_cast<const RawProperties*>(handle);
    const auto found = properties.find(key);
    if (found == properties.end()) return nullptr;
    *size = found->second.bytes.size();
    *type = found->second.type;
    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    return found->second.bytes.data();
}

}  // namespace

LilvTestHost::LilvTestHost(LilvWorld& world, const LilvPlugin* plugin, double sampleRate)
    : world_(world), plugin_(plugin), left_(kMaxBlock), right_(kMaxBlock) {
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    portValues_.resize(ports);
    std::vector<float> mins(ports), maxs(ports);
    // The third array receives each port's default, so control ports start at their defaults; mins
    // and maxs are only needed by the call.
    lilv_plugin_get_port_ranges_float(plugin, mins.data(), maxs.data(), portValues_.data());
    // 8192 elements of uint64_t give 65536 bytes, 8-byte aligned as atoms need.
    eventBuffer_.resize(8192);

    LV2_Feature mapFeature = {LV2_URID__map, world.urids().feature()};
    LV2_Feature unmapFeature = {LV2_URID__unmap, world.urids().unmapFeature()};
    const LV2_Feature* features[] = {&mapFeature, &unmapFeature, nullptr};
    instance_ = lilv_plugin_instantiate(plugin, sampleRate, features);
    // A failed instantiate leaves nothing connected or active; loaded() reports it and the
    // destructor skips the instance.
    if (!instance_) return;

    LilvNode* controlClass = lilv_new_uri(world.world(), LV2_CORE__ControlPort);
    LilvNode* atomClass = lilv_new_uri(world.world(), LV2_ATOM__AtomPort);
    uint32_t audio = 0;
    for (uint32_t i = 0; i < ports; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        if (lilv_port_is_a(plugin, port, controlClass)) {
            ++controlCount_;
            lilv_instance_connect_port(instance_, i, &portValues_[i]);
        } else if (lilv_port_is_a(plugin, port, atomClass)) {
            lilv_instance_connect_port(instance_, i, eventBuffer_.data());
        } else {
            // Any other port is taken as audio: the first goes to left_, every later one to
            // right_.
            lilv_instance_connect_port(instance_, i, audio++ == 0 ? left_.data() : right_.data());
        }
    }
    lilv_node_free(controlClass);
    lilv_node_free(atomClass);
    lilv_instance_activate(instance_);
}

LilvTestHost::~LilvTestHost() {
    if (!instance_) return;
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
}

// Returns -1 when the plug-in has no port of that symbol; callers turn that into an exception or
// an ignored value.
int LilvTestHost::portIndex(const std::string& symbol) const {
    LilvNode* node = lilv_new_string(world_.world(), symbol.c_str());
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin_, node);
    lilv_node_free(node);
    return port ? static_cast<int>(lilv_port_get_index(plugin_, port)) : -1;
}

void LilvTestHost::setControl(const std::string& symbol, float value) {
    const int index = portIndex(symbol);
    if (index < 0) throw std::invalid_argument("no port " + symbol);
    portValues_[static_cast<size_t>(index)] = value;
}

float LilvTestHost::control(const std::string& symbol) const {
    const int index = portIndex(symbol);
    if (index < 0) throw std::invalid_argument("no port " + symbol);
    return portValues_[static_cast<size_t>(index)];
}

void LilvTestHost::fillEvents(const std::vector<TimedMidi>& events, uint32_t from, uint32_t frames,
                              std::optional<double> tempo) {
    UridMap& urids = world_.urids();
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, urids.feature());
    // The forge gets the buffer's size in bytes, and writing starts over at its beginning for
    // every block.
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(eventBuffer_.data()),
                              eventBuffer_.size() * sizeof(uint64_t));
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head(&forge, &sequence, 0);
    // The tempo is a position object carrying only beatsPerMinute, as a float, at frame 0 of the
    // block.
    if (tempo) {
        lv2_atom_forge_frame_time(&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge, &object, 0, urids.map(LV2_TIME__Position));
        lv2_atom_forge_key(&forge, urids.map(LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float(&forge, static_cast<float>(*tempo));
        lv2_atom_forge_pop(&forge, &object);
    }
    for (const TimedMidi& event : events) {
        // Only events inside [from, from + frames) go into this block, at frames counted from its
        // start: with blocks of 64, an event at frame 70 goes into the second block at frame 6.
        if (event.frame < from || event.frame >= from + frames) continue;
        lv2_atom_forge_frame_time(&forge, event.frame - from);
        // Every message is sent as exactly three bytes.
        lv2_atom_forge_atom(&forge, 3, urids.map(LV2_MIDI__MidiEvent));
        lv2_atom_forge_write(&forge, event.bytes, 3);
    }
    lv2_atom_forge_pop(&forge, &sequence);
}

Stereo LilvTestHost::render(const std::vector<TimedMidi>& events, uint32_t frames, uint32_t blockSize,
                            std::optional<double> tempo) {
    Stereo out;
    // Clamped because left_ and right_ hold kMaxBlock samples each.
    blockSize = std::min(blockSize, kMaxBlock);
    for (uint32_t done = 0; done < frames;) {
        // The last block holds what is left: 100 frames in blocks of 64 run as 64, then 36.
        const uint32_t n = std::min(blockSize, frames - done);
        fillEvents(events, done, n, tempo);
        lilv_instance_run(instance_, n);
        out.left.insert(out.left.end(), left_.begin(), left_.begin() + n);
        out.right.insert(out.right.end(), right_.begin(), right_.begin() + n);
        done += n;
    }
    return out;
}

void LilvTestHost::setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type) {
    auto* host = static_cast<LilvTestHost*>(user);
    const int index = host->portIndex(symbol);
    // Only a four-byte atom:Float for a known port symbol is taken; anything else lilv offers is
    // passed over.
    if (index < 0 || size != sizeof(float) || type != host->world_.urids().map(LV2_ATOM__Float)) return;
    std::memcpy(&host->portValues_[static_cast<size_t>(index)], value, sizeof(float));
}

// lilv's save asks for each port value here and gets a pointer to the host's current value, typed
// atom:Float; the result is null for an unknown symbol.
const void* LilvTestHost::portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type) {
    auto* host = static_cast<LilvTestHost*>(user);
    const int index = host->portIndex(symbol);
    if (index < 0) return nullptr;
    *size = sizeof(float);
    *type = host->world_.urids().map(LV2_ATOM__Float);
    return &host->portValues_[static_cast<size_t>(index)];
}

std::string LilvTestHost::saveState() {
    UridMap& urids = world_.urids();
    // Saves the plug-in's state properties as POD and portable, and the port values through
    // portValue.
    LilvState* state = lilv_state_new_from_instance(plugin_, instance_, urids.feature(), nullptr, nullptr, nullptr,
                                                    nullptr, portValue, this,
                                                    LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    // An empty string means no state could be made.
    if (!state) return {};
    char* text = lilv_state_to_string(world_.world(), urids.feature(), urids.unmapFeature(), state, kStateUri, nullptr);
    std::string result = text ? text : "";
    lilv_free(text);
    lilv_state_free(state);
    return result;
}

bool LilvTestHost::restoreState(const std::string& text) {
    // Parses the project text with the world's URID map; lilv_state_restore then passes the saved
    // port values to setPortValue.
    LilvState* state = lilv_state_new_from_string(world_.world(), world_.urids().feature(), text.c_str());
    if (!state) return false;
    lilv_state_restore(state, instance_, setPortValue, this, 0, nullptr);
    lilv_state_free(state);
    return true;
}

bool LilvTestHost::applyPreset(const std::string& presetUri) {
    LilvNode* uri = lilv_new_uri(world_.world(), presetUri.c_str());
    // Loads the preset's own data into the world first, so lilv_state_new_from_world finds its
    // port values.
    lilv_world_load_resource(world_.world(), uri);
    LilvState* state = lilv_state_new_from_world(world_.world(), world_.urids().feature(), uri);
    lilv_node_free(uri);
    if (!state) return false;
    lilv_state_restore(state, instance_, setPortValue, this, 0, nullptr);
    lilv_state_free(state);
    return true;
}

std::vector<uint8_t> LilvTestHost::saveRawState() {
    std::vector<uint8_t> blob;
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance_, LV2_STATE__interface));
    // Without a state interface the blob stays empty.
    if (state) state->save(lilv_instance_get_handle(instance_), storeRaw, &blob, 0, nullptr);
    return blob;
}

int LilvTestHost::restoreRawState(const std::vector<uint8_t>& blob, const char* typeUri) {
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance_, LV2_STATE__interface));
    if (!state) return -1;
    // The type URI goes through the world's map, adding it when new, so the plug-in compares it
    // against the same numbers it was given.
    RawBlob raw{&blob, world_.urids().map(typeUri)};
    return state->restore(lilv_instance_get_handle(instance_), retrieveRaw, &raw, 0, nullptr);
}

LilvTestHost::Properties LilvTestHost::saveProperties() {
    RawProperties raw;
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance_, LV2_STATE__interface));
    if (state) state->save(lilv_instance_get_handle(instance_), storeProperty, &raw, 0, nullptr);
    Properties properties;
    // URIDs come back as URIs through the same map the plug-in was given, so the result reads by
    // key URI.
    for (auto& [key, property] : raw)
        properties[world_.urids().unmap(key)] = {std::move(property.bytes), world_.urids().unmap(property.type)};
    return properties;
}

int LilvTestHost::restoreProperties(const Properties& properties) {
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance_, LV2_STATE__interface));
    if (!state) return -1;
    RawProperties raw;
    // Keys and types are mapped to numbers first; a key left out of properties is simply absent in
    // the restore.
    for (const auto& [key, property] : properties)
        raw[world_.urids().map(key.c_str())] = {property.bytes, world_.urids().map(property.typeUri.c_str())};
    return state->restore(lilv_instance_get_handle(instance_), retrieveProperty, &raw, 0, nullptr);
}

}  // namespace lv2test
