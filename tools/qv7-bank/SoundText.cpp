/*
 * Reads and writes the text form of a bank of programs. Writing compares each program bit for bit
 * with its slot's default record and prints only the differing parameters. Each is printed as the
 * shortest decimal real value that converts back to exactly the stored norm, or as "norm X" when
 * none does, with an optional reading aid after '#'. Reading starts from the default bank and
 * fills slots from 0 in order, through a Scanner that skips whitespace and '#' comments before
 * each token and reports the first problem with its line. Both directions name parameters through
 * parameterKey, so they share one naming, aliases included.
 */
#include "SoundText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "synth_a/core/ProgramStore.h"

namespace synth_a::sounds {
namespace {

constexpr const char* kHeader =
    "# Synth A programs: name, then the parameters that differ from the defaults,\n"
    "# by name and real value (the plug-in's parameter ranges apply).\n"
    "# Cutoffs, centres and LFO rates are given as the knob value; the comment\n"
    "# beside them shows the frequency (value squared, in Hz).\n"
    "# \"norm X\" gives a stored value where no real value reaches it.\n";

// The oscillator blocks repeat the pitch selector names for their pan
// selectors; the text calls those by an alias so every key is unique.
struct Alias {
    int index;
    const char* key;
};
// parameterKey searches this table before the parameter's own name, so these keys shadow the
// repeated names for both writing and reading.
constexpr Alias kAliases[] = {
    {38, "O1:PanLFO"}, {39, "O1:PanEnv"}, {61, "O2:PanLFO"},
    {62, "O2:PanEnv"}, {84, "O3:PanLFO"}, {85, "O3:PanEnv"},
};

// A lone record of parameter index holding norm, for the engine's reading rules.
void fillRecord(ParameterRecord& record, int index, float norm) {
    const ParameterInfo& info = parameterInfo(index);
    record.min = info.min;
    record.max = info.max;
    record.norm.store(norm, std::memory_order_relaxed);
}

// Runs the engine's set-from-real rule on a scratch record that has the parameter's range, giving
// the norm a loaded value would store; the starting norm of 0 is overwritten.
float normFromReal(int index, float real) {
    ParameterRecord record;
    fillRecord(record, index, 0.f);
    setFromRealValue(record, real);
    return record.norm.load(std::memory_order_relaxed);
}

// Compares bit patterns, so -0 and 0 differ and a NaN matches itself; the written text must
// rebuild each stored norm exactly.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Shortest fixed-point text of value (trailing zeros dropped) that reads back
// as a real value giving exactly norm.
std::optional<std::string> shortestRealText(int index, float value, float norm) {
    char text[64];
    // Tries 0 to 9 decimals and returns the first that round-trips. For example, a value whose
    // norm is also reached by 5 is written as 5.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (!sameBits(normFromReal(index, std::strtof(text, nullptr)), norm)) continue;
        std::string s = text;
        // Trailing zeros are trimmed only when there is a point, so "10" keeps its zero while "3."
        // becomes "3".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        // Rounding a small negative value to zero decimals prints "-0", which is written as "0".
        if (s == "-0") s = "0";
        return s;
    }
    // Returned when no precision up to 9 decimals reproduces norm bit for bit.
    return std::nullopt;
}

// The real value is computed in float and may miss norm by an ulp on the way
// back; its neighbours are tried before falling back to the stored form.
std::string valueText(int index, float norm) {
    // Only norms in 0..1 are given a real value. Anything else, NaN included since its comparisons
    // are false, goes straight to the stored form.
    if (norm >= 0.f && norm <= 1.f) {
        ParameterRecord record;
        fillRecord(record, index, norm);
        float real = realValue(record);
        float down = real, up = real;
        // Step 0 tries real itself; each later step widens by one float in each direction, upward
        // first, for up to 7 neighbours either side.
        for (int step = 0; step < 8; ++step) {
            if (auto text = shortestRealText(index, up, norm)) return *text;
            if (auto text = shortestRealText(index, down, norm)) return *text;
            up = std::nextafter(up, INFINITY);
            down = std::nextafter(down, -INFINITY);
        }
    }
    char text[64];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(text, sizeof text, "norm %.9g", static_cast<double>(norm));
    return text;
}

bool isSelector(int index) {
    // Selectors are the Source-display parameters plus the two comb modulation selectors;
    // valueComment labels them as LFO or envelope numbers.
    return parameterInfo(index).display == Display::Source || index == param::CombLfo || index == param::CombEnv;
}

// A short reading aid after a value: waveforms, modes, and the frequency
// behind a squared knob.
std::string valueComment(int index, float norm) {
    // Out-of-range norms get no comment, matching valueText's "norm" form.
    if (!(norm >= 0.f && norm <= 1.f)) return "";
    ParameterRecord record;
    fillRecord(record, index, norm);
    const std::string key = parameterKey(index);
    const int whole = integerValue(record);
    const float real = realValue(record);
    char text[64] = "";
    // Parameters are classified by the end of the key, so keys with any block prefix pass the same
    // test.
    auto endsWith = [&](const char* tail) {
        std::size_t n = std::strlen(tail);
        return key.size() >= n && key.compare(key.size() - n, n, tail) == 0;
    };
    if (endsWith("Wavef") || endsWith("Wave")) {
        static const char* const kWaves[] = {"off", "sine", "saw up", "saw down", "pulse", "triangle"};
        // Integers 0 to 5 name the built-in waves; larger ones are wavetables counted from 1, so 8
        // gives "wavetable 3".
        if (whole >= 0 && whole <= 5)
            std::snprintf(text, sizeof text, "%s", kWaves[whole]);
        else
            std::snprintf(text, sizeof text, "wavetable %d", whole - 5);
    } else if (endsWith("Combn")) {
        static const char* const kModes[] = {"add", "ring", "fm"};
        // The mode index is clamped to 0..2 before it indexes the table.
        std::snprintf(text, sizeof text, "%s", kModes[whole < 0 ? 0 : whole > 2 ? 2 : whole]);
    } else if (isSelector(index) && whole > 0) {
        // LFO or envelope is decided by "LFO" or "Lfo" in the key. A value of 0 means no source
        // and gets no comment.
        const bool lfo = key.find("LFO") != std::string::npos || key.find("Lfo") != std::string::npos;
        std::snprintf(text, sizeof text, "%s %d", lfo ? "LFO" : "envelope", whole);
    } else if (index == param::LowPassCutoff || index == param::HighPassCutoff ||
               index == param::BandPassFrequency || index == param::NotchFrequency ||
               (index >= param::Lfo1 && (index - param::Lfo1) % param::kLfoBlock == param::LfoRate &&
                index < param::Env1)) {
        // These knobs store the square root of the frequency, so a real value of 100 is shown as
        // 10000 Hz. The LFO test picks the rate slot of each LFO block below the first envelope.
        std::snprintf(text, sizeof text, "%g Hz", static_cast<double>(real * real));
    } else if (index == param::NoiseMode) {
        // 1 is white, 2 is pink, and any other value is off.
        std::snprintf(text, sizeof text, "%s", whole == 1 ? "white" : whole == 2 ? "pink" : "off");
    }
    return text;
}

// ---- reading ----

class Scanner {
public:
    // Keeps references to text and source, so both must outlive the scanner; pos_ only ever moves
    // forward.
    Scanner(const std::string& text, const std::string& source) : text_(text), source_(source) {}

    // Skips whitespace and comments first, so a file that ends in a comment counts as ended.
    bool atEnd() {
        skipSpace();
        return pos_ >= text_.size();
    }
    // On a miss the position stays just after the skipped space, which later error messages use
    // for their line.
    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool takeWord(const char* word) {
        skipSpace();
        std::size_t n = std::strlen(word);
        if (text_.compare(pos_, n, word) != 0) return false;
        // The word must not run on into a letter or digit, so "program" does not match "programs"
        // and "norm" does not match "normal".
        if (pos_ + n < text_.size() && std::isalnum(static_cast<unsigned char>(text_[pos_ + n]))) return false;
        pos_ += n;
        return true;
    }
    // A double-quoted string; \" and \\ stand for themselves.
    bool string(std::string& out) {
        if (!take('"')) return false;
        out.clear();
        // A string may not span lines; a newline or the end of the text before the closing quote
        // fails.
        while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
            // A backslash is dropped and the character after it is kept as it is, whatever that
            // character is.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
            out += text_[pos_++];
        }
        if (pos_ >= text_.size() || text_[pos_] != '"') return false;
        ++pos_;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        const char* start = text_.c_str() + pos_;
        char* end = nullptr;
        // strtof reads from the current position as far as it can, and accepts forms such as
        // "inf", "nan" and hex floats as well as plain decimals.
        out = std::strtof(start, &end);
        if (end == start) return false;
        pos_ += static_cast<std::size_t>(end - start);
        return true;
    }
    // Always returns false, so callers can return its result directly. The line is 1 plus the
    // newlines before the position after skipping space, so it points at the offending token.
    bool fail(std::string& error, const std::string& problem) {
        skipSpace();
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
        error = source_ + ":" + std::to_string(line) + ": " + problem;
        return false;
    }

private:
    // A '#' comment runs to the end of its line; the newline itself is then skipped as space.
    void skipSpace() {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            } else {
                break;
            }
        }
    }

    const std::string& text_;
    const std::string& source_;
    std::size_t pos_ = 0;
};

bool readSetting(Scanner& in, BankRecord& record, std::vector<bool>& given, std::string& error) {
    std::string key;
    if (!in.string(key)) return in.fail(error, "expected a parameter name in quotes or '}'");
    const int index = parameterIndexForKey(key);
    if (index < 0) return in.fail(error, "unknown parameter \"" + key + "\"");
    // given is indexed by parameter and covers the current program only; a repeated key is an
    // error rather than the later setting winning.
    if (given[index]) return in.fail(error, "\"" + key + "\" is set twice");
    given[index] = true;
    if (!in.take('=')) return in.fail(error, "expected '=' after \"" + key + "\"");
    const bool stored = in.takeWord("norm");
    float value = 0.f;
    if (!in.number(value)) return in.fail(error, "expected a number for \"" + key + "\"");
    if (!in.take(';')) return in.fail(error, "expected ';' after the value of \"" + key + "\"");
    // A "norm" value is stored unchecked, so it may lie outside 0..1 or be NaN, just as the writer
    // emits for such stored values.
    if (stored) {
        record.norms[index] = value;
        return true;
    }
    const ParameterInfo& info = parameterInfo(index);
    // Written as a negated range test so that NaN, which compares false, is rejected too.
    if (!(value >= info.min && value <= info.max)) {
        char range[96];
        std::snprintf(range, sizeof range, " is outside its range %g to %g", static_cast<double>(info.min),
                      static_cast<double>(info.max));
        return in.fail(error, "the value of \"" + key + "\"" + range);
    }
    // Converted through the same set-from-real rule the writer checks against, so written text
    // reads back to the same norm.
    record.norms[index] = normFromReal(index, value);
    return true;
}

bool readProgram(Scanner& in, int slot, BankRecord& record, std::string& error) {
    std::string name;
    if (!in.string(name)) return in.fail(error, "expected the program name in quotes");
    // The name must leave room for a terminating zero in record.name, so it may hold at most
    // kBankNameSize - 1 characters.
    if (name.size() >= kBankNameSize)
        return in.fail(error, "the name \"" + name + "\" is longer than " + std::to_string(kBankNameSize - 1) +
                                  " characters");
    if (!in.take('{')) return in.fail(error, "expected '{' after the program name");
    // The slot's default is loaded first, so parameters not named in the text keep their defaults;
    // the name field is then zeroed so bytes after the name are zero.
    defaultBankRecord(slot, record);
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name.data(), name.size());
    std::vector<bool> given(kParameterCount, false);
    // take('}') is tried before atEnd, so an empty body "{ }" is accepted.
    while (!in.take('}')) {
        if (in.atEnd()) return in.fail(error, "the program \"" + name + "\" has no closing '}'");
        if (!readSetting(in, record, given, error)) return false;
    }
    return true;
}

}  // namespace

std::string parameterKey(int index) {
    // Aliases are checked first, so the pan selectors are never written under the repeated name. A
    // null or empty name gives "#index".
    for (const Alias& alias : kAliases)
        if (alias.index == index) return alias.key;
    const char* name = parameterInfo(index).name;
    if (!name || !*name) return "#" + std::to_string(index);
    return name;
}

int parameterIndexForKey(const std::string& key) {
    // "#N" must be a whole decimal number from 0 to kParameterCount - 1; trailing characters or an
    // out-of-range value give -1. Other keys are found by a linear search through parameterKey, so
    // a repeated name finds the parameter that has no alias.
    if (key.size() > 1 && key[0] == '#') {
        char* end = nullptr;
        long index = std::strtol(key.c_str() + 1, &end, 10);
        return (*end == 0 && index >= 0 && index < kParameterCount) ? static_cast<int>(index) : -1;
    }
    for (int i = 0; i < kParameterCount; ++i)
        if (parameterKey(i) == key) return i;
    return -1;
}

BankPrograms defaultPrograms() {
    // Each slot starts from its own built-in default.
    BankPrograms programs(kBankProgramCount);
    for (int p = 0; p < kBankProgramCount; ++p) defaultBankRecord(p, programs[p]);
    return programs;
}

bool readSoundText(const std::string& text, const std::string& sourceName, BankPrograms& programs,
                   std::string& error) {
    // Reset first so slots after the last program in the text keep their defaults. On an error,
    // the slots read so far stay filled.
    programs = defaultPrograms();
    Scanner in(text, sourceName);
    int slot = 0;
    while (!in.atEnd()) {
        if (!in.takeWord("program")) return in.fail(error, "expected 'program'");
        // Checked after "program" has been taken, so the error line points at the extra program.
        if (slot == kBankProgramCount)
            return in.fail(error, "more than " + std::to_string(kBankProgramCount) + " programs");
        if (!readProgram(in, slot, programs[slot], error)) return false;
        ++slot;
    }
    return true;
}

std::string writeSoundText(const BankPrograms& programs) {
    std::string out = kHeader;
    // At most kBankProgramCount programs are written, or fewer if the vector is shorter.
    for (int p = 0; p < kBankProgramCount && p < static_cast<int>(programs.size()); ++p) {
        const BankRecord& record = programs[p];
        // Defaults depend on the slot, so each program is compared with its own slot's default.
        BankRecord defaults;
        defaultBankRecord(p, defaults);
        std::string name;
        // The name ends at its first zero byte or at the end of the field. Quotes and backslashes
        // are escaped to match Scanner::string.
        for (std::size_t i = 0; i < kBankNameSize && record.name[i]; ++i) {
            if (record.name[i] == '"' || record.name[i] == '\\') name += '\\';
            name += record.name[i];
        }
        // The slot number goes into a comment, which the reader skips; slots follow from program
        // order.
        out += "\nprogram \"" + name + "\" {  # " + std::to_string(p) + "\n";
        for (int i = 0; i < kParameterCount; ++i) {
            // Only parameters whose bits differ from the default are written, and reading restores
            // the rest from that same default.
            if (sameBits(record.norms[i], defaults.norms[i])) continue;
            out += "  \"" + parameterKey(i) + "\" = " + valueText(i, record.norms[i]) + ";";
            const std::string comment = valueComment(i, record.norms[i]);
            if (!comment.empty()) out += "  # " + comment;
            out += "\n";
        }
        out += "}\n";
    }
    return out;
}

}  // namespace synth_a::sounds
