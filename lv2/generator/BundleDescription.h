// What the bundle generator knows of one plug-in: its identity, one control
// port per host parameter, and its factory programs as presets. Each synth
// fills one from its own tables; TurtleWriter turns it into the bundle's files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PortLayout.h"

namespace lv2bundle {

enum class PortKind { Real, Integer, Toggle };

struct ScalePoint {
    float value;
    std::string label;
};

struct ControlPort {
    std::string symbol;  // unique in the plug-in, a C identifier
    std::string name;    // what hosts show: the host parameter's name
    float min = 0.f;
    float max = 1.f;
    float def = 0.f;  // the value a new instance starts with
    PortKind kind = PortKind::Real;
    std::vector<ScalePoint> scalePoints;  // a menu: the port is an enumeration
};

struct Preset {
    std::string name;
    std::vector<std::optional<float>> values;  // per control port; none: left as it is
};

struct BundleDescription {
    std::string uri;
    std::string name;
    std::string vendor;
    std::string binary;      // file name of the shared library in the bundle
    std::string pluginFile;  // file name of the plug-in description
    std::string uiUri;       // the editor, an X11 user interface in the same binary
    std::vector<ControlPort> controls;  // port indices 0 .. N-1, host parameter order
    std::vector<Preset> presets;
};

inline PortLayout portLayout(const BundleDescription& b) {
    return {static_cast<uint32_t>(b.controls.size())};
}

// A port symbol from a parameter name: lower case letters, digits and
// underscores, never starting with a digit; `taken` makes it unique by the
// parameter's index (two of synth A's parameters share a name).
std::string portSymbol(const std::string& name, int index, std::vector<std::string>& taken);

}  // namespace lv2bundle
