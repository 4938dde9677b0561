// The core's state: a blob saved after parameters, programs, names and MIDI
// learn changed restores into a new core that sounds and behaves the same;
// a damaged blob changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "CorePhrase.h"
#include "plugin/StateBlob.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"

namespace synth_b::test {

using plugin::openStateBlob;
using plugin::StateMagic;
using plugin::StateReader;
using plugin::StateWriter;
namespace {

// The controller that MIDI learn maps, later moved by followUpPhrase.
constexpr int32_t kLearnedController = 20;

// Status 0xB0 is a control change on the first MIDI channel.
MidiMessage controller(int number, int value) {
    return {0xB0, static_cast<uint8_t>(number), static_cast<uint8_t>(value), 0};
}

// Edits a stored program, renames two, learns a controller and leaves
// unstored edits on the current program.
std::unique_ptr<Corvel6Core> editedCore() {
    auto core = std::make_unique<Corvel6Core>();
    core->selectProgram(12);
    core->setParameter(kVcfFrq, 0.31f);
    core->setParameter(kChorusISwitch, 1.0f);
    core->renameProgram(12, "Edited twelve");
    core->renameProgram(3, "Renamed three");
    core->selectProgram(5);  // stores the edits into program 12
    // With learn on, the next controller goes to the last moved parameter, kVcfRes, as the first
    // test checks.
    core->setParameter(kMidiLearn, 1.0f);
    core->setParameter(kVcfRes, 0.4f);
    const MidiMessage learn = controller(kLearnedController, 64);
    core->receiveMidi({&learn, 1});
    // These edits stay unstored on program 5.
    core->setParameter(kReverbWet, 0.6f);
    core->setParameter(kMasterTune, 0.55f);
    core->setParameter(kHoldSwitch, 1.0f);
    return core;
}

// Plays the learned controller and returns to the edited program.
Phrase followUpPhrase() {
    // Adds the learned controller at value 100 at block 40, then program 12 and a note at block
    // 120.
    Phrase phrase = chordPhrase();
    phrase.steps.push_back({40, {}, {controller(kLearnedController, 100)}});
    phrase.steps.push_back({120, {}, {{0xC0, 12, 0, 0}, {0x90, 48, 100, 0}}});
    phrase.blocks = 220;
    return phrase;
}

TEST(CorvelCoreState, RestoresIntoANewCoreThatSoundsAndBehavesTheSame) {
    auto original = editedCore();
    const std::vector<uint8_t> blob = original->saveState();
    auto restored = std::make_unique<Corvel6Core>();
    ASSERT_TRUE(restored->restoreState(blob));

    EXPECT_EQ(restored->currentProgram(), 5);
    EXPECT_EQ(restored->midiInput().currentProgram, 5);
    EXPECT_EQ(restored->programName(12), "Edited twelve");
    EXPECT_EQ(restored->programName(3), "Renamed three");
    EXPECT_EQ(restored->control().controllerMap, original->control().controllerMap);
    EXPECT_EQ(restored->control().controllerMap[kLearnedController], kVcfRes);
    for (int32_t i = 0; i < Corvel6Core::kParameterCount; ++i)
        EXPECT_EQ(restored->parameter(i), original->parameter(i)) << kControlTable[i].name;
    // Saving the restored core gives the same bytes, so no state is lost or reordered.
    EXPECT_EQ(restored->saveState(), blob);

    // Both cores must be started before rendering through them.
    for (Corvel6Core* core : {original.get(), restored.get()}) core->processingStarted();
    const Samples expected = playThroughCore(*original, followUpPhrase());
    const Samples actual = playThroughCore(*restored, followUpPhrase());
    EXPECT_EQ(firstDifference(expected, actual), -1);
    // Controller value 100 gives 100/127.
    EXPECT_FLOAT_EQ(restored->parameter(kVcfRes), 100.0f / 127.0f) << "the learned controller moved it";
}

// Offsets into the payload (see Corvel6CoreState.cpp).
constexpr size_t kRecordBytes = (kStoredControlCount) * 4 + 40;
// The payload starts with a 4-byte word, then one record per program, then 4-byte controls, then
// the controller map.
constexpr size_t kControlsAt = 4 + kProgramCount * kRecordBytes;
constexpr size_t kMapAt = kControlsAt + kLabelledControlCount * 4;

using Bytes = std::vector<uint8_t>;

// A blob in a proper frame around a payload changed by `change`.
Bytes reframed(const Bytes& blob, uint32_t version, const std::function<void(Bytes&)>& change) {
    // The good blob is opened and re-framed with a fresh checksum, so a changed payload passes the
    // frame checks and only the payload checks can refuse it.
    const auto payload = openStateBlob(blob, {'V', '6', 'S', 'T'}, Corvel6Core::kStateVersion);
    Bytes bytes(payload->begin(), payload->end());
    change(bytes);
    StateWriter writer;
    writer.putBytes(bytes);
    return writer.finish({'V', '6', 'S', 'T'}, version);
}

// Writes in host byte order, at a byte offset that need not be aligned.
void putWord(Bytes& bytes, size_t at, uint32_t word) { std::memcpy(&bytes[at], &word, 4); }

TEST(CorvelCoreState, RefusesDamagedBlobsAndKeepsItsState) {
    const Bytes good = editedCore()->saveState();
    const uint32_t v = Corvel6Core::kStateVersion;
    // Raw cases damage the frame; the payload begins after the first 12 bytes, so payload offsets
    // there add 12.
    const struct {
        const char* name;
        Bytes blob;
    } cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 12)},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"one byte too many", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"magic bit flipped", [&] { Bytes b = good; b[1] ^= 0x04; return b; }()},
        {"length bit flipped", [&] { Bytes b = good; b[9] ^= 0x01; return b; }()},
        {"record bit flipped", [&] { Bytes b = good; b[12 + 4 + 3 * kRecordBytes + 7] ^= 0x10; return b; }()},
        {"name bit flipped", [&] { Bytes b = good; b[12 + 4 + kRecordBytes - 30] ^= 0x01; return b; }()},
        {"map bit flipped", [&] { Bytes b = good; b[12 + kMapAt + 80] ^= 0x02; return b; }()},
        {"checksum bit flipped", [&] { Bytes b = good; b.back() ^= 0x80; return b; }()},
        {"other version", reframed(good, v + 1, [](Bytes&) {})},
        {"program out of range", reframed(good, v, [](Bytes& b) { putWord(b, 0, 125); })},
        {"control not finite", reframed(good, v, [](Bytes& b) { putWord(b, kControlsAt + 8, 0x7fc00000u); })},
        {"control out of range", reframed(good, v, [](Bytes& b) { putWord(b, kControlsAt, 0x40000000u); })},
        {"record value huge", reframed(good, v, [](Bytes& b) { putWord(b, 4 + 8, 0x7f000000u); })},
        {"map names no control", reframed(good, v, [](Bytes& b) { putWord(b, kMapAt + 4, 60); })},
        {"payload short", reframed(good, v, [](Bytes& b) { b.resize(b.size() - 4); })},
        {"payload long", reframed(good, v, [](Bytes& b) { b.insert(b.end(), 4, 0xff); })},
    };
    // A core with its own edits; its saved bytes must survive each refused restore.
    Corvel6Core core;
    core.selectProgram(3);
    core.setParameter(kVcfFrq, 0.66f);
    const Bytes before = core.saveState();
    for (const auto& c : cases) {
        EXPECT_FALSE(core.restoreState(c.blob)) << c.name;
        EXPECT_EQ(core.saveState(), before) << c.name << " changed the core";
    }
    // An unchanged payload in a new frame restores, so each failure above comes from its own
    // change.
    EXPECT_TRUE(core.restoreState(reframed(good, v, [](Bytes&) {}))) << "the frame itself is sound";
}

TEST(CorvelCoreState, RefusesToRestoreWhileProcessingRuns) {
    const Bytes blob = editedCore()->saveState();
    Corvel6Core core;
    core.processingStarted();
    // A refused restore leaves the core on program 0.
    EXPECT_FALSE(core.restoreState(blob));
    EXPECT_EQ(core.currentProgram(), 0);
    core.processingStopped();
    EXPECT_TRUE(core.restoreState(blob));
    EXPECT_EQ(core.currentProgram(), 5);
}

}  // namespace
}  // namespace synth_b::test
