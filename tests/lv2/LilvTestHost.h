// A plug-in instance driven through lilv the way LV2 hosts drive one: control
// ports held by the host at their defaults, an event input filled per block
// with MIDI (and the time position), stereo output rendered in blocks, state
// saved to and restored from the text a host puts in its project, presets
// applied by lilv.
#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LilvWorld.h"

namespace lv2test {

// A MIDI message at a frame counted from the start of a render.
struct TimedMidi {
    uint32_t frame;
    uint8_t bytes[3];
};

struct Stereo {
    std::vector<float> left, right;
};

class LilvTestHost {
public:
    LilvTestHost(LilvWorld& world, const LilvPlugin* plugin, double sampleRate = 44100.0);
    ~LilvTestHost();
    LilvTestHost(const LilvTestHost&) = delete;
    LilvTestHost& operator=(const LilvTestHost&) = delete;

    bool loaded() const { return instance_ != nullptr; }
    // The plug-in object, as instance-access hands it to a UI.
    void* handle() const { return lilv_instance_get_handle(instance_); }
    // Deactivates and activates again, as hosts do around a transport reset.
    void reactivate() {
        lilv_instance_deactivate(instance_);
        lilv_instance_activate(instance_);
    }

    // The host's value of a control port, by symbol; the plug-in sees it at
    // the next run.
    void setControl(const std::string& symbol, float value);
    float control(const std::string& symbol) const;

    // Renders `frames` in host blocks of blockSize; each event goes into the
    // block that holds its frame. A tempo, when given, is sent as a time
    // position at the start of every block.
    Stereo render(const std::vector<TimedMidi>& events, uint32_t frames, uint32_t blockSize,
                  std::optional<double> tempo = std::nullopt);

    // The instance's state (its state property and the port values) as the
    // text a host saves in its project, and back.
    std::string saveState();
    bool restoreState(const std::string& text);
    // Applies a preset as a host does (lilv restores its port values).
    bool applyPreset(const std::string& presetUri);
    // The plug-in's state blob as its save hands it over (empty when none).
    std::vector<uint8_t> saveRawState();
    // Calls the plug-in's state restore with a blob of the given bytes and
    // type (a damaged project); returns the plug-in's status.
    int restoreRawState(const std::vector<uint8_t>& blob, const char* typeUri);
    // Every property the plug-in's save stores, by key URI, and a restore
    // from such properties (a missing key is not there); returns the status.
    struct Property {
        std::vector<uint8_t> bytes;
        std::string typeUri;
    };
    using Properties = std::map<std::string, Property>;
    Properties saveProperties();
    int restoreProperties(const Properties& properties);

    uint32_t controlCount() const { return controlCount_; }

private:
    int portIndex(const std::string& symbol) const;
    void fillEvents(const std::vector<TimedMidi>& events, uint32_t from, uint32_t frames,
                    std::optional<double> tempo);
    static void setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type);
    static const void* portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type);

    LilvWorld& world_;
    const LilvPlugin* plugin_;
    LilvInstance* instance_ = nullptr;
    uint32_t controlCount_ = 0;
    std::vector<float> portValues_;  // per port index; controls only are used
    std::vector<uint64_t> eventBuffer_;
    std::vector<float> left_, right_;
    static constexpr uint32_t kMaxBlock = 8192;
};

}  // namespace lv2test
