// qv7-bank build OUT.qv7ps SOURCE
// qv7-bank text BANK.qv7ps [OUT]
//
// Turns synth A's readable program source into the bank file the plug-in loads
// beside itself ("build"), and a bank file, such as one written by the editor's "store all", back into
// that text ("text", to standard output without OUT). Any problem gives one
// line on stderr, a non-zero exit and no output file.
#include <cstdio>
#include <string>
#include <vector>

#include "synth_a/files/FileReplacement.h"
#include "synth_a/core/PresetBank.h"
#include "SoundText.h"

namespace {

using synth_a::sounds::BankPrograms;

constexpr int kUsageError = 2;
constexpr int kInputError = 1;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "qv7-bank: %s\n", message.c_str());
    return code;
}

// The preset bank writes the file exactly as the plug-in's "store all" does.
class ProgramList : public synth_a::ProgramStore {
public:
    explicit ProgramList(BankPrograms& programs) : programs_(programs) {}
    void readProgram(int program, synth_a::BankRecord& record) const override { record = programs_[program]; }
    void writeProgram(int program, const synth_a::BankRecord& record) override { programs_[program] = record; }
    void loadDefaultProgram(int program) override { synth_a::defaultBankRecord(program, programs_[program]); }

private:
    BankPrograms& programs_;
};

int build(const std::string& out, const std::string& source) {
    std::string text;
    if (!synth_a::readWholeFile(source, text)) return fail(kInputError, source + ": cannot be read");
    BankPrograms programs;
    std::string error;
    if (!synth_a::sounds::readSoundText(text, source, programs, error)) return fail(kInputError, error);
    ProgramList list(programs);
    if (!synth_a::PresetBank(out).saveAll(list)) return fail(kInputError, out + ": cannot be written");
    return 0;
}

int text(const std::string& bank, const char* out) {
    std::string image;
    switch (synth_a::readBankFile(bank, image)) {
        case synth_a::BankFileState::Missing: return fail(kInputError, bank + ": cannot be read");
        case synth_a::BankFileState::Invalid:
            return fail(kInputError, bank + ": not a bank file (" + std::to_string(synth_a::kBankFileSize) +
                                         " bytes starting with QV7PS)");
        case synth_a::BankFileState::Valid: break;
    }
    BankPrograms programs(synth_a::kBankProgramCount);
    for (int p = 0; p < synth_a::kBankProgramCount; ++p)
        synth_a::decodeBankRecord(reinterpret_cast<const uint8_t*>(image.data()) + synth_a::bankRecordOffset(p),
                                  programs[p]);
    const std::string written = synth_a::sounds::writeSoundText(programs);
    if (!out) {
        std::fwrite(written.data(), 1, written.size(), stdout);
        return 0;
    }
    if (!synth_a::replaceFileContents(out, reinterpret_cast<const uint8_t*>(written.data()), written.size()))
        return fail(kInputError, std::string(out) + ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: qv7-bank build OUT.qv7ps SOURCE | qv7-bank text BANK.qv7ps [OUT]";
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "text")
        return text(args[1], args.size() == 3 ? args[2].c_str() : nullptr);
    return fail(kUsageError, usage);
}
