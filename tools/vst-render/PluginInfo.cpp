/*
 * Prints the --info report for a loaded plug-in: identity and flags, then parameters, programs and
 * the answers to a fixed list of canDo queries, in that order. Each section reads the plug-in
 * through HostedPlugin calls at print time, and nothing is carried from one section to the next.
 */
#include "PluginInfo.h"

#include <cstdio>

namespace vstrender {

namespace {

// The strings sent one by one to canDo; the report lists them in this order.
constexpr const char* kCapabilities[] = {
    "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo", "sendVstEvents", "sendVstMidiEvent",
    "offline", "midiProgramNames", "bypass", "noRealTime", "plugAsChannelInsert", "plugAsSend",
    "mixDryWet", "multipass", "metapass", "1in1out", "1in2out", "2in1out", "2in2out", "2in4out", "4in2out",
    "4in4out", "4in8out", "8in4out", "8in8out", "midiKeyBasedInstrumentControl", "midiSingleNoteTuningChange",
    "conformsToWindowRules",
};

// Pairs one flag bit with the word the flags line shows for it.
struct FlagName {
    int32_t bit;
    const char* name;
};

constexpr FlagName kFlagNames[] = {
    {vst2::kFlagHasEditor, "editor"},
    {vst2::kFlagHasClip, "clip"},
    {vst2::kFlagHasVu, "vu"},
    {vst2::kFlagCanMono, "mono"},
    {vst2::kFlagCanReplacing, "replacing"},
    {vst2::kFlagProgramChunks, "program-chunks"},
    {vst2::kFlagIsSynth, "synth"},
    {vst2::kFlagNoSoundInStop, "no-sound-in-stop"},
    {vst2::kFlagCanDoubleReplacing, "double-replacing"},
};

// Gives eight hex digits, then the names of the set table bits in table order, separated by
// spaces. Bits not in the table show only in the hex. With no named bit set, the parentheses are
// left out.
std::string flagsText(int32_t flags) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(flags));
    std::string text = hex;
    std::string names;
    for (const FlagName& f : kFlagNames)
        if (flags & f.bit) names += (names.empty() ? "" : " ") + std::string(f.name);
    if (!names.empty()) text += " (" + names + ")";
    return text;
}

// Follows the canDo convention: positive is yes, negative is no and zero is undecided; the raw
// number is printed beside it.
const char* canDoText(int32_t answer) {
    if (answer > 0) return "yes";
    if (answer < 0) return "no";
    return "don't know";
}

void printIdentity(vst2::HostedPlugin& plugin, std::ostream& out) {
    out << "file:           " << plugin.path() << "\n"
        << "name:           " << plugin.effectName() << "\n"
        << "vendor:         " << plugin.vendorString() << "\n"
        << "product:        " << plugin.productString() << "\n"
        << "vendor version: " << plugin.vendorVersion() << "\n"
        << "VST version:    " << plugin.vstVersion() << "\n"
        << "unique ID:      " << plugin.uniqueId() << " '" << uniqueIdCharacters(plugin.uniqueId()) << "'\n"
        << "flags:          " << flagsText(plugin.flags()) << "\n"
        << "inputs:         " << plugin.numInputs() << "\n"
        << "outputs:        " << plugin.numOutputs() << "\n"
        << "programs:       " << plugin.numPrograms() << "\n"
        << "parameters:     " << plugin.numParams() << "\n";
}

void printParameters(vst2::HostedPlugin& plugin, std::ostream& out) {
    out << "\nparameters (index, name, value, display, label):\n";
    for (int32_t i = 0; i < plugin.numParams(); ++i) {
        char value[32];
        // Formatted through snprintf so the value always has six decimals, whatever formatting
        // state the stream is in.
        std::snprintf(value, sizeof value, "%.6f", plugin.getParameter(i));
        out << "  " << i << "\t" << plugin.parameterName(i) << "\t" << value << "\t" << plugin.parameterDisplay(i)
            << "\t" << plugin.parameterLabel(i) << "\n";
    }
}

void printPrograms(vst2::HostedPlugin& plugin, std::ostream& out) {
    out << "\nprograms (current " << plugin.program() << "):\n";
    for (int32_t i = 0; i < plugin.numPrograms(); ++i) out << "  " << i << "\t" << plugin.programName(i) << "\n";
}

void printCapabilities(vst2::HostedPlugin& plugin, std::ostream& out) {
    out << "\ncanDo:\n";
    for (const char* capability : kCapabilities) {
        int32_t answer = plugin.canDo(capability);
        out << "  " << capability << "\t" << canDoText(answer) << " (" << answer << ")\n";
    }
}

}  // namespace

std::string uniqueIdCharacters(int32_t id) {
    std::string text;
    // Walks the bytes from the most significant down, so 0x4142430A gives ABC\x0A.
    for (int shift = 24; shift >= 0; shift -= 8) {
        unsigned c = (static_cast<uint32_t>(id) >> shift) & 0xFFu;
        // Backslash and the single quote are escaped as well, because the result is printed
        // between single quotes.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            text += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

void printPluginInfo(vst2::HostedPlugin& plugin, std::ostream& out) {
    // Each section after the first opens with a blank line.
    printIdentity(plugin, out);
    printParameters(plugin, out);
    printPrograms(plugin, out);
    printCapabilities(plugin, out);
}

}  // namespace vstrender
