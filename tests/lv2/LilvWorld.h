// A lilv world that sees only our bundles (build/lv2, from LV2_BUNDLE_DIR), as
// a real LV2 host sees them: plug-ins, ports and presets read through the same
// library hosts use.
#pragma once

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <map>
#include <string>
#include <vector>

namespace lv2test {

std::string bundleFolder();  // from LV2_BUNDLE_DIR

// URIs to numbers, as a host's urid:map feature does.
class UridMap {
public:
    UridMap();
    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;
    LV2_URID_Map* feature() { return &map_; }
    LV2_URID_Unmap* unmapFeature() { return &unmap_; }

private:
    std::vector<std::string> uris_;
    LV2_URID_Map map_;
    LV2_URID_Unmap unmap_;
};

// One factory program as a preset: its name and the port values it sets.
struct PresetValues {
    std::string uri;
    std::string name;
    std::map<std::string, float> values;  // by port symbol
};

class LilvWorld {
public:
    LilvWorld();
    ~LilvWorld();
    LilvWorld(const LilvWorld&) = delete;
    LilvWorld& operator=(const LilvWorld&) = delete;

    ::LilvWorld* world() const { return world_; }
    UridMap& urids() { return urids_; }

    // Adds a bundle outside build/lv2 (a test's own).
    void loadBundle(const std::string& folder);
    // The plug-in of that URI, or null.
    const LilvPlugin* plugin(const char* uri) const;
    // Every preset of the plug-in, by program number (from the preset's URI).
    std::map<int, PresetValues> presets(const LilvPlugin* plugin);

private:
    ::LilvWorld* world_;
    UridMap urids_;
};

// Owns a node made by a lilv call that hands its result over.
struct NodeDeleter {
    void operator()(LilvNode* node) const { lilv_node_free(node); }
};

}  // namespace lv2test
