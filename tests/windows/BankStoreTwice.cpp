// bank_store_twice FOLDER
//
// Stores one program and then the whole bank into FOLDER/default.qv7ps twice
// each, as the editor's store commands do, and checks after every store that
// the file holds what was stored last. The second store of each kind replaces
// an existing file, which a plain rename refuses on Windows: the Windows
// check runs this under Wine. Prints one line per store; exit 0 when all held.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "synth_a/files/BankFile.h"
#include "synth_a/core/PresetBank.h"

namespace {

class RecordStore : public synth_a::ProgramStore {
public:
    void readProgram(int p, synth_a::BankRecord& r) const override { r = programs[p]; }
    void writeProgram(int p, const synth_a::BankRecord& r) override { programs[p] = r; }
    void loadDefaultProgram(int p) override { synth_a::defaultBankRecord(p, programs[p]); }
    std::array<synth_a::BankRecord, synth_a::kBankProgramCount> programs{};
};

// The stored record of program p equals the one in memory.
bool fileHolds(const std::string& path, const RecordStore& store, int p) {
    std::string image;
    if (synth_a::readBankFile(path, image) != synth_a::BankFileState::Valid) return false;
    synth_a::BankRecord stored;
    synth_a::decodeBankRecord(reinterpret_cast<const uint8_t*>(image.data()) + synth_a::bankRecordOffset(p),
                              stored);
    return std::strcmp(stored.name, store.programs[p].name) == 0 &&
           std::memcmp(stored.norms, store.programs[p].norms, sizeof stored.norms) == 0;
}

bool storeAndCheck(const synth_a::PresetBank& bank, RecordStore& store, bool wholeBank, int pass) {
    constexpr int program = 5;
    std::snprintf(store.programs[program].name, synth_a::kBankNameSize, "store %d", pass);
    store.programs[program].norms[0] = 0.25f * static_cast<float>(pass + 1);
    const bool saved = wholeBank ? bank.saveAll(store) : bank.saveProgram(store, program);
    const bool held = saved && fileHolds(bank.path(), store, program);
    std::printf("%s, store %d: %s\n", wholeBank ? "whole bank" : "one program", pass + 1,
                held ? "ok" : saved ? "FAIL: the file does not hold it" : "FAIL: reported as not stored");
    return held;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bank_store_twice FOLDER\n");
        return 2;
    }
    const synth_a::PresetBank bank(std::string(argv[1]) + "/" + synth_a::kBankFileName);
    RecordStore store;
    for (int p = 0; p < synth_a::kBankProgramCount; ++p) store.loadDefaultProgram(p);
    bool allHeld = true;
    for (bool wholeBank : {false, true})
        for (int pass = 0; pass < 2; ++pass) allHeld = storeAndCheck(bank, store, wholeBank, pass) && allHeld;
    return allHeld ? 0 : 1;
}
