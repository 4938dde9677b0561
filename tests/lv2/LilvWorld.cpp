/*
 * Sets up a lilv world limited to the folder in LV2_BUNDLE_DIR, with one UridMap whose C features
 * hand lilv and plug-ins the same numbers the tests use. UridMap numbers URIs by first use.
 * presets walks the plug-in's related presets, loads each one, and reads its label and float port
 * values.
 */
#include "LilvWorld.h"

#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace lv2test {

namespace {

using Node = std::unique_ptr<LilvNode, NodeDeleter>;

// C trampolines for the LV2 features: the handle is the UridMap itself.
LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    return static_cast<UridMap*>(handle)->map(uri);
}

const char* unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
    return static_cast<UridMap*>(handle)->unmap(urid);
}

struct PresetReading {
    UridMap* urids;
    PresetValues* preset;
};

void collectPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type) {
    auto* reading = static_cast<PresetReading*>(user);
    // Port values that are not four-byte atom:Float are left out of the preset.
    if (type != reading->urids->map(LV2_ATOM__Float) || size != sizeof(float)) return;
    float v;
    std::memcpy(&v, value, sizeof v);
    reading->preset->values[symbol] = v;
}

// Our presets are named "<plug-in>/preset/NNN" after their program number.
int programNumber(const std::string& uri) {
    // Reads the text after the last slash with atoi: a URI ending "/preset/007" gives 7; no slash
    // gives -1, and text that is no number gives 0.
    const size_t slash = uri.rfind('/');
    return slash == std::string::npos ? -1 : std::atoi(uri.c_str() + slash + 1);
}

}  // namespace

std::string bundleFolder() {
    const char* dir = std::getenv("LV2_BUNDLE_DIR");
    if (!dir) throw std::runtime_error("LV2_BUNDLE_DIR is not set");
    return dir;
}

// Both features carry this as their handle, so a copied or moved UridMap would still point back at
// the original.
UridMap::UridMap() : map_{this, mapUri}, unmap_{this, unmapUrid} {}

LV2_URID UridMap::map(const char* uri) {
    // A linear search; each URI's number is its position plus one, so 0 is never handed out and a
    // repeated URI gets the same number.
    for (size_t i = 0; i < uris_.size(); ++i)
        if (uris_[i] == uri) return static_cast<LV2_URID>(i + 1);
    uris_.emplace_back(uri);
    return static_cast<LV2_URID>(uris_.size());
}

const char* UridMap::unmap(LV2_URID urid) const {
    // 0 and numbers never handed out give null.
    return urid >= 1 && urid <= uris_.size() ? uris_[urid - 1].c_str() : nullptr;
}

LilvWorld::LilvWorld() : world_(lilv_world_new()) {
    Node path(lilv_new_string(world_, bundleFolder().c_str()));
    lilv_world_set_option(world_, LILV_OPTION_LV2_PATH, path.get());
    lilv_world_load_all(world_);
}

LilvWorld::~LilvWorld() { lilv_world_free(world_); }

void LilvWorld::loadBundle(const std::string& folder) {
    // lilv takes a bundle as a directory URI, hence the trailing slash.
    Node uri(lilv_new_file_uri(world_, nullptr, (folder + "/").c_str()));
    lilv_world_load_bundle(world_, uri.get());
}

const LilvPlugin* LilvWorld::plugin(const char* uri) const {
    Node node(lilv_new_uri(world_, uri));
    return lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node.get());
}

std::map<int, PresetValues> LilvWorld::presets(const LilvPlugin* plugin) {
    std::map<int, PresetValues> result;
    Node presetClass(lilv_new_uri(world_, LV2_PRESETS__Preset));
    Node label(lilv_new_uri(world_, LILV_NS_RDFS "label"));
    LilvNodes* related = lilv_plugin_get_related(plugin, presetClass.get());
    LILV_FOREACH (nodes, i, related) {
        const LilvNode* uri = lilv_nodes_get(related, i);
        lilv_world_load_resource(world_, uri);
        PresetValues preset;
        preset.uri = lilv_node_as_uri(uri);
        Node name(lilv_world_get(world_, uri, label.get(), nullptr));
        if (name) preset.name = lilv_node_as_string(name.get());
        LilvState* state = lilv_state_new_from_world(world_, urids_.feature(), uri);
        if (state) {
            PresetReading reading{&urids_, &preset};
            lilv_state_emit_port_values(state, collectPortValue, &reading);
            lilv_state_free(state);
        }
        // Presets sharing a program number overwrite each other, and the last one read remains.
        result[programNumber(preset.uri)] = std::move(preset);
    }
    lilv_nodes_free(related);
    return result;
}

}  // namespace lv2test
