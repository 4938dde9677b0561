/*
 * Builds synth A's bundle description from the engine's parameter table, the editor layout and a
 * factory bank file. Each parameter becomes a control port with the parameter's range. An integer
 * parameter becomes a toggle if it is a 0..1 switch; otherwise it becomes an integer port, with a
 * menu taken from the engine's display texts or, failing those, from the editor's popup entries.
 * Each bank program becomes a preset of real port values converted from its stored norms, and
 * program 0 supplies the defaults. One symbols list is shared across all ports so that portSymbol
 * can keep them unique.
 */
#include "SynthADescription.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "synth_a/files/BankFile.h"
#include "BundleUris.h"
#include "synth_a/editor/EditorLayout.h"
#include "synth_a/engine/Parameters.h"
#include "SynthAPortValue.h"

namespace lv2bundle {

namespace {

// Linear scan of the editor layout up to its kLayoutEnd entry; null when no editor control is
// tagged with the parameter.
const ControlLayoutEntry* editorControl(int parameter) {
    for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row)
        if (row->tag == parameter) return row;
    return nullptr;
}

// Text made only of digits, signs and points counts, e.g. "-12" or "1.5"; empty text does not.
bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) || c == '-' || c == '+' || c == '.';
    });
}

// Labels for a menu when every one is distinct and at least one is a word: a
// list of numbers is better shown by the host as the number itself.
bool usableLabels(const std::vector<ScalePoint>& points) {
    // Any repeated label rejects the whole menu, since the host could not tell the entries apart;
    // an empty list has no word and is rejected too.
    std::set<std::string> seen;
    bool anyWord = false;
    for (const ScalePoint& p : points) {
        if (!seen.insert(p.label).second) return false;
        anyWord = anyWord || !isNumber(p.label);
    }
    return anyWord;
}

// What the host shows for each whole value (for example "off", "sine", ...).
std::vector<ScalePoint> displayedValues(int parameter, int min, int max) {
    std::vector<ScalePoint> points;
    // One point per whole value, e.g. min 0 and max 3 give four; a value without display text
    // drops the whole list.
    for (int v = min; v <= max; ++v) {
        char text[64];
        if (!synth_a::displayTextForValue(parameter, static_cast<float>(v), text, sizeof text)) return {};
        points.push_back({static_cast<float>(v), text});
    }
    return points;
}

// The entries of the editor's menu for the parameter, one per whole value.
std::vector<ScalePoint> editorMenuEntries(int parameter, int min, int max) {
    // Only popup menus supply entries.
    const ControlLayoutEntry* row = editorControl(parameter);
    if (!row || row->kind != kPopupMenu) return {};
    std::vector<ScalePoint> points;
    // Entries are separated by ';', entry i for value min+i: for "a;b;c" over 0..2, starts 0, 2
    // and 4 give "a", "b" and "c", and start ends at 6.
    std::string entries = row->entries;
    size_t start = 0;
    for (int v = min; v <= max; ++v) {
        if (start > entries.size()) return {};
        size_t end = std::min(entries.find(';', start), entries.size());
        points.push_back({static_cast<float>(v), entries.substr(start, end - start)});
        start = end + 1;
    }
    // Kept only when the last entry ran to the end of the string: "a;b;c;d" over 0..2 leaves start
    // at 6, within the 7 characters, so it is rejected.
    return start > entries.size() ? points : std::vector<ScalePoint>{};
}

// Engine texts come first, editor entries second; with neither, the port has no menu and the host
// shows the number.
std::vector<ScalePoint> menuOf(int parameter, int min, int max) {
    std::vector<ScalePoint> points = displayedValues(parameter, min, max);
    if (usableLabels(points)) return points;
    points = editorMenuEntries(parameter, min, max);
    if (usableLabels(points)) return points;
    return {};
}

bool isSwitch(int parameter, const synth_a::ParameterInfo& info) {
    // Only a 0..1 range can be a toggle, and then only if the engine displays it as a switch or
    // the editor draws an on/off button.
    if (info.min != 0.f || info.max != 1.f) return false;
    const ControlLayoutEntry* row = editorControl(parameter);
    return info.display == synth_a::Display::Switch || (row && row->kind == kOnOffButton);
}

ControlPort controlPort(int parameter, std::vector<std::string>& symbols) {
    const synth_a::ParameterInfo& info = synth_a::parameterInfo(parameter);
    ControlPort port;
    port.symbol = portSymbol(info.name, parameter, symbols);
    port.name = info.name;
    port.min = info.min;
    port.max = info.max;
    // Real parameters keep the Real kind and no menu; toggles get no menu either.
    if (info.read == synth_a::Read::Integer) {
        port.kind = isSwitch(parameter, info) ? PortKind::Toggle : PortKind::Integer;
        if (port.kind == PortKind::Integer)
            port.scalePoints = menuOf(parameter, static_cast<int>(info.min), static_cast<int>(info.max));
    }
    return port;
}

Preset programPreset(const synth_a::BankRecord& record) {
    Preset preset;
    // strnlen bounds the name by its field, which need not hold a terminating NUL.
    preset.name.assign(record.name, strnlen(record.name, sizeof record.name));
    for (int i = 0; i < synth_a::kParameterCount; ++i)
        preset.values.push_back(synthAPortValueFromNorm(i, record.norms[i]));
    return preset;
}

}  // namespace

bool describeSynthA(const std::string& bankPath, BundleDescription& bundle, std::string& error) {
    std::string image;
    // Any state other than Valid fails before the bundle is filled.
    if (synth_a::readBankFile(bankPath, image) != synth_a::BankFileState::Valid) {
        error = "cannot read the bank file " + bankPath;
        return false;
    }
    bundle.uri = kSynthAUri;
    bundle.name = "Marlox v2";
    bundle.vendor = "Norvane";
    bundle.binary = kSynthABinary;
    bundle.pluginFile = "qv7.ttl";
    bundle.uiUri = kSynthAUiUri;

    std::vector<std::string> symbols;
    // Ports follow parameter order, so port i is parameter i.
    for (int i = 0; i < synth_a::kParameterCount; ++i) bundle.controls.push_back(controlPort(i, symbols));

    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    for (int p = 0; p < synth_a::kBankProgramCount; ++p) {
        synth_a::BankRecord record;
        // Each program is decoded from its own offset in the bank image.
        synth_a::decodeBankRecord(bytes + synth_a::bankRecordOffset(p), record);
        bundle.presets.push_back(programPreset(record));
    }
    // Every value of a synth A preset is set, so the dereference holds; it needs at least one
    // program in the bank.
    for (size_t i = 0; i < bundle.controls.size(); ++i) bundle.controls[i].def = *bundle.presets[0].values[i];
    return true;
}

}  // namespace lv2bundle
