/*
 * Writes an LV2 bundle's three Turtle files from a BundleDescription. The manifest names the
 * plug-in, its UI and each preset; the plug-in file lists every port and the UI's features; the
 * presets file holds each preset's port values. Each text is built in memory, starting with the
 * same prefixes, then written whole. Presets are numbered by position, and both the manifest and
 * the presets file derive the same URI from that number. Control ports come first in index order,
 * followed by the event input and the two audio outputs at the indices PortLayout gives.
 */
#include "TurtleWriter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lv2bundle {

namespace {

// Each file is parsed on its own, so each starts with every prefix.
constexpr const char* kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

constexpr const char* kPresetsFile = "presets.ttl";

// A string literal: names come from bank files and tables, so anything that is
// not printable ASCII becomes '?', and quotes and backslashes are escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return out + "\"";
}

std::string presetUri(const BundleDescription& bundle, size_t program) {
    char number[8];
    // Three digits at least, e.g. program 7 gives ".../preset/007" and 1000 prints in full.
    std::snprintf(number, sizeof number, "%03zu", program);
    return bundle.uri + "/preset/" + number;
}

// The last property is left without " ;", so the optional ones below can each start with " ;\n"
// and one newline ends the port.
void writeControlPort(std::ostream& out, const ControlPort& port, size_t index) {
    out << "        a lv2:InputPort, lv2:ControlPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol " << quoted(port.symbol) << " ;\n"
        << "        lv2:name " << quoted(port.name) << " ;\n"
        << "        lv2:default " << turtleNumber(port.def) << " ;\n"
        << "        lv2:minimum " << turtleNumber(port.min) << " ;\n"
        << "        lv2:maximum " << turtleNumber(port.max);
    if (port.kind == PortKind::Toggle) out << " ;\n        lv2:portProperty lv2:toggled";
    if (port.kind == PortKind::Integer) {
        out << " ;\n        lv2:portProperty lv2:integer";
        // Integer ports with labels are marked as enumerations so hosts can show a menu.
        if (!port.scalePoints.empty()) out << ", lv2:enumeration";
    }
    // Scale points are written for any kind that has them.
    for (const ScalePoint& point : port.scalePoints)
        out << " ;\n        lv2:scalePoint [ rdfs:label " << quoted(point.label) << " ; rdf:value "
            << turtleNumber(point.value) << " ]";
    out << "\n";
}

// The opening "[" comes from the separator written after the last control port, and the caller
// writes the closing "]".
void writeFixedPorts(std::ostream& out, const PortLayout& layout) {
    out << "        a lv2:InputPort, atom:AtomPort ;\n"
        << "        atom:bufferType atom:Sequence ;\n"
        << "        atom:supports midi:MidiEvent, time:Position ;\n"
        << "        lv2:designation lv2:control ;\n"
        << "        lv2:index " << layout.eventInput() << " ;\n"
        << "        lv2:symbol \"events\" ;\n"
        << "        lv2:name \"MIDI in\"\n"
        << "    ] , [\n"
        << "        a lv2:OutputPort, lv2:AudioPort ;\n"
        << "        lv2:index " << layout.audioLeft() << " ;\n"
        << "        lv2:symbol \"out_left\" ;\n"
        << "        lv2:name \"Left\"\n"
        << "    ] , [\n"
        << "        a lv2:OutputPort, lv2:AudioPort ;\n"
        << "        lv2:index " << layout.audioRight() << " ;\n"
        << "        lv2:symbol \"out_right\" ;\n"
        << "        lv2:name \"Right\"\n";
}

std::string pluginText(const BundleDescription& bundle) {
    std::ostringstream out;
    out << kPrefixes << "<" << bundle.uri << ">\n"
        << "    a lv2:Plugin, lv2:InstrumentPlugin, doap:Project ;\n"
        << "    doap:name " << quoted(bundle.name) << " ;\n"
        << "    doap:maintainer [ foaf:name " << quoted(bundle.vendor) << " ] ;\n"
        << "    lv2:requiredFeature urid:map ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable ;\n"
        << "    lv2:extensionData state:interface ;\n"
        << "    ui:ui <" << bundle.uiUri << "> ;\n"
        << "    lv2:port [\n";
    // Each control port is followed by "] , [", which opens the next node; the fixed ports always
    // fill the last one, even when there are no control ports.
    for (size_t i = 0; i < bundle.controls.size(); ++i) {
        writeControlPort(out, bundle.controls[i], i);
        out << "    ] , [\n";
    }
    writeFixedPorts(out, portLayout(bundle));
    out << "    ] .\n\n";
    // The editor runs in the host's process over the plug-in's own instance.
    out << "<" << bundle.uiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    ui:binary <" << bundle.binary << "> ;\n"
        << "    lv2:requiredFeature ui:idleInterface, ui:parent, <http://lv2plug.in/ns/ext/instance-access> ;\n"
        << "    lv2:optionalFeature ui:resize, ui:touch, <http://lv2plug.in/ns/ext/options#options> ;\n"
        << "    <http://lv2plug.in/ns/ext/options#supportedOption> ui:scaleFactor ;\n"
        << "    lv2:extensionData ui:idleInterface .\n";
    return out.str();
}

// The manifest repeats each preset's type, plug-in and label and points to the presets file with
// rdfs:seeAlso for the values.
std::string manifestText(const BundleDescription& bundle) {
    std::ostringstream out;
    out << kPrefixes << "<" << bundle.uri << ">\n"
        << "    a lv2:Plugin, lv2:InstrumentPlugin ;\n"
        << "    lv2:binary <" << bundle.binary << "> ;\n"
        << "    rdfs:seeAlso <" << bundle.pluginFile << "> .\n\n"
        << "<" << bundle.uiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    ui:binary <" << bundle.binary << "> ;\n"
        << "    rdfs:seeAlso <" << bundle.pluginFile << "> .\n";
    for (size_t p = 0; p < bundle.presets.size(); ++p)
        out << "\n<" << presetUri(bundle, p) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << bundle.uri << "> ;\n"
            << "    rdfs:label " << quoted(bundle.presets[p].name) << " ;\n"
            << "    rdfs:seeAlso <" << kPresetsFile << "> .\n";
    return out.str();
}

std::string presetsText(const BundleDescription& bundle) {
    std::ostringstream out;
    out << kPrefixes;
    for (size_t p = 0; p < bundle.presets.size(); ++p) {
        const Preset& preset = bundle.presets[p];
        out << "<" << presetUri(bundle, p) << ">\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo <" << bundle.uri << "> ;\n"
            << "    rdfs:label " << quoted(preset.name);
        for (size_t i = 0; i < preset.values.size(); ++i) {
            // An unset value writes no port entry, so loading the preset leaves that port as it
            // is.
            if (!preset.values[i]) continue;
            out << " ;\n    lv2:port [ lv2:symbol " << quoted(bundle.controls[i].symbol)
                << " ; pset:value " << turtleNumber(*preset.values[i]) << " ]";
        }
        out << " .\n\n";
    }
    return out.str();
}

// Binary mode writes the "\n" line ends as they are and trunc replaces an older file; the result
// is the stream state after flush, false if opening or writing failed.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace

std::string turtleNumber(float value) {
    char text[32];
    // Tries 6 to 9 significant digits and keeps the first that reads back as the same float; 9 is
    // enough for any float, e.g. 0.1f already round-trips as "0.1" at 6.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string number = text;
    // A bare whole number would be an integer literal; the ports hold floats.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    return number;
}

std::string portSymbol(const std::string& name, int index, std::vector<std::string>& taken) {
    std::string symbol;
    // Letters and digits are kept as they are and every other byte becomes '_', e.g. "Env 2" gives
    // "Env_2".
    for (unsigned char c : name) symbol += std::isalnum(c) ? static_cast<char>(c) : '_';
    // An empty name or one starting with a digit gets a leading "p", e.g. "2nd" gives "p2nd".
    if (symbol.empty() || std::isdigit(static_cast<unsigned char>(symbol[0]))) symbol = "p" + symbol;
    // On a clash the parameter's index is appended, e.g. a second "cutoff" at index 12 becomes
    // "cutoff_12".
    for (const std::string& other : taken)
        if (other == symbol) {
            symbol += "_" + std::to_string(index);
            break;
        }
    // Every returned symbol is recorded, so later names are checked against it.
    taken.push_back(symbol);
    return symbol;
}

// Files are written in order, and && stops at the first failure, leaving the later files
// unwritten.
bool writeBundleFiles(const BundleDescription& bundle, const std::string& folder) {
    return writeText(folder + "/manifest.ttl", manifestText(bundle)) &&
           writeText(folder + "/" + bundle.pluginFile, pluginText(bundle)) &&
           writeText(folder + "/" + kPresetsFile, presetsText(bundle));
}

}  // namespace lv2bundle
