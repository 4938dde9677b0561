#include "SynthBDescription.h"

#include <cstring>

#include "BundleUris.h"
#include "synth_b/instrument/ControlTable.h"
#include "synth_b/instrument/FactoryPrograms.h"

namespace lv2bundle {

namespace {

using synth_b::ControlKind;

// Host parameters are the labelled controls up to "midi_velocity"; the last
// one, "arpeggio_sync", is no host parameter.
constexpr int kHostParameterCount = synth_b::kMidiVelocity + 1;

struct ThreeWayMenu {
    int control;
    const char* labels[3];  // for -1, 0, +1
};

// What the three positions of each three-way switch do.
constexpr ThreeWayMenu kThreeWayMenus[] = {
    {synth_b::kOctaveTranspose, {"octave up", "normal", "octave down"}},
    {synth_b::kArpeggioMode, {"down", "up and down", "up"}},
    {synth_b::kArpeggioRange, {"1 octave", "2 octaves", "3 octaves"}},
    {synth_b::kDcoPwmMod, {"LFO", "manual", "envelope"}},
};

std::vector<ScalePoint> threeWayPoints(int control) {
    for (const ThreeWayMenu& menu : kThreeWayMenus)
        if (menu.control == control)
            return {{-1.f, menu.labels[0]}, {0.f, menu.labels[1]}, {1.f, menu.labels[2]}};
    return {{-1.f, "-1"}, {0.f, "0"}, {1.f, "+1"}};
}

ControlPort controlPort(int control, std::vector<std::string>& symbols) {
    const synth_b::ControlInfo& info = synth_b::kControlTable[static_cast<size_t>(control)];
    ControlPort port;
    port.symbol = portSymbol(info.name, control, symbols);
    port.name = info.label;
    switch (info.kind) {
    case ControlKind::Continuous: break;
    case ControlKind::Switch: port.kind = PortKind::Toggle; break;
    case ControlKind::ThreeWay:
        port.kind = PortKind::Integer;
        port.min = -1.f;
        port.scalePoints = threeWayPoints(control);
        break;
    case ControlKind::Bipolar: port.min = -1.f; break;
    }
    return port;
}

int controlIndex(const char* name) {
    for (int i = 0; i < kHostParameterCount; ++i)
        if (std::strcmp(synth_b::kControlTable[static_cast<size_t>(i)].name, name) == 0) return i;
    return -1;
}

// A program sets what its load sets: the stored controls and the re-centred
// master tune; the others keep their values.
Preset programPreset(const synth_b::ProgramRecord& record) {
    Preset preset;
    preset.name.assign(record.name, strnlen(record.name, sizeof record.name));
    preset.values.resize(kHostParameterCount);
    for (const synth_b::ProgramControl& loaded : synth_b::kProgramLoadOrder) {
        const int index = controlIndex(loaded.name);
        if (index >= 0) preset.values[static_cast<size_t>(index)] = loaded.field ? record.*loaded.field : loaded.fixedValue;
    }
    return preset;
}

}  // namespace

void describeSynthB(BundleDescription& bundle) {
    bundle.uri = kSynthBUri;
    bundle.name = "Velmo 6";
    bundle.vendor = "Ostrelle";
    bundle.binary = kSynthBBinary;
    bundle.pluginFile = "velmo6.ttl";
    bundle.uiUri = kSynthBUiUri;

    std::vector<std::string> symbols;
    for (int i = 0; i < kHostParameterCount; ++i) bundle.controls.push_back(controlPort(i, symbols));
    for (const synth_b::ProgramRecord& record : synth_b::factoryPrograms())
        bundle.presets.push_back(programPreset(record));
    // A new instance starts on program 0; what it does not set starts at 0.
    for (size_t i = 0; i < bundle.controls.size(); ++i)
        bundle.controls[i].def = bundle.presets[0].values[i].value_or(0.f);
}

}  // namespace lv2bundle
