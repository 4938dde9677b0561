/*
 * Drives one plug-in instance through a decoded sequence of host calls and checks that its audio
 * output stays finite. runHostCalls resets the shared host answers in gHost, creates and opens the
 * effect, and may send the usual start calls. It then hands the same FuzzedDataProvider to the
 * editor input and to a Session, whose run loop spends the bytes on process calls, events,
 * parameters, host time, editor gestures and dispatcher opcodes. Last it may close the editor,
 * then closes the effect. gHost is read by hostCallback whenever the plug-in asks for time or
 * version, so hostTime() changes what later calls see.
 */
#include "HostCallDriver.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <climits>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "EditorInput.h"
#include "vst2/Vst2Abi.h"

namespace fuzzhost {
namespace {

// Upper bound on Session::run iterations per input; the loop also stops as soon as the input has
// no bytes left.
constexpr int kMaxCalls = 48;
constexpr int32_t kMaxFrames = 8192;
// Shared by every process call of one Session: a single 8192-frame block uses it all up.
constexpr int64_t kFrameBudget = 1 << 13;  // frames per input, to keep runs quick
constexpr int kMaxEvents = 24;

// What the host answers: its version (0 sometimes: no effect may be created)
// and time information that may be missing or odd.
struct HostState {
    // Only this value and the time info vary; the sample rate and block size answers below stay
    // fixed whatever the session later sets through the dispatcher.
    intptr_t version = 2400;
    bool timeInfoAvailable = true;
    vst2::VstTimeInfo timeInfo{};
};
HostState gHost;

// A null answer to audioMasterGetTime tells the plug-in that no time info exists, so it must cope
// without it.
intptr_t hostCallback(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    switch (opcode) {
        case vst2::audioMasterVersion: return gHost.version;
        case vst2::audioMasterGetTime:
            return gHost.timeInfoAvailable ? reinterpret_cast<intptr_t>(&gHost.timeInfo) : 0;
        case vst2::audioMasterGetSampleRate: return 44100;
        case vst2::audioMasterGetBlockSize: return 512;
        default: return 0;
    }
}

// Six of the eight choices give values outside 0 to 1 (NaN, infinity, negative, large or any
// float); only choices 6 and 7 give a probability in 0 to 1.
float anyFloat(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: return std::nanf("");
        case 1: return INFINITY;
        case 2: return -1.f;
        case 3: return 2.f;
        case 4: return 1e9f;
        case 5: return in.ConsumeFloatingPoint<float>();
        default: return in.ConsumeProbability<float>();
    }
}

// Half the draws land in -1..count, so one step past each end is hit often. Case 1 probes the
// upper edge: for count 10 it gives 8 to 12. Case 0 gives any int32, negatives included.
int32_t anyIndex(FuzzedDataProvider& in, int32_t count) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return in.ConsumeIntegral<int32_t>();
        case 1: return count + in.ConsumeIntegralInRange(-2, 2);
        default: return in.ConsumeIntegralInRange<int32_t>(-1, count);
    }
}

// Heap buffers of exactly the size asked for, so that a write past the end is caught.
std::unique_ptr<char[]> exactBuffer(size_t size) {
    auto buffer = std::make_unique<char[]>(size);
    // Filled with non-zero bytes, so a plug-in that reads this as a string before writing a
    // terminator runs past the end and is caught.
    std::memset(buffer.get(), 'x', size);
    return buffer;
}

std::unique_ptr<char[]> textArgument(FuzzedDataProvider& in) {
    std::string text = in.ConsumeRandomLengthString(300);
    // One byte more than the text, so the copied terminator is the buffer's last byte.
    auto buffer = exactBuffer(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
}

class Session {
public:
    Session(vst2::AEffect* effect, FuzzedDataProvider& in) : effect_(effect), in_(in) {}

    void run() {
        for (int call = 0; call < kMaxCalls && in_.remaining_bytes() > 0; ++call) {
            switch (in_.ConsumeIntegralInRange(0, 10)) {
                // Selector weights out of 11: replacing process 2, accumulating process 1, events
                // 2, dispatch 2 (9 and 10), the rest 1 each.
                case 0: case 1: process(true); break;
                case 2: process(false); break;
                case 3: case 4: events(); break;
                // The index may be out of range and the value outside 0 to 1, through anyIndex and
                // anyFloat.
                case 5: effect_->setParameter(effect_, anyIndex(in_, effect_->numParams), anyFloat(in_)); break;
                case 6: (void)effect_->getParameter(effect_, anyIndex(in_, effect_->numParams)); break;
                case 7: hostTime(); break;
                case 8: driveEditor(effect_, in_); break;
                default: dispatch(); break;
            }
        }
    }

private:
    intptr_t call(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
        return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
    }

    void hostTime() {
        // When false, hostCallback answers audioMasterGetTime with null until a later hostTime()
        // sets it again.
        gHost.timeInfoAvailable = in_.ConsumeBool();
        // Half the time a plausible tempo in 20 to 300; otherwise any double, such as zero,
        // negative or huge.
        gHost.timeInfo.tempo = in_.ConsumeBool() ? in_.ConsumeFloatingPointInRange(20.0, 300.0)
                                                 : in_.ConsumeFloatingPoint<double>();
        gHost.timeInfo.ppqPos = in_.ConsumeFloatingPoint<double>();
        gHost.timeInfo.samplePos = in_.ConsumeFloatingPoint<double>();
        gHost.timeInfo.sampleRate = in_.ConsumeFloatingPoint<double>();
        gHost.timeInfo.flags = in_.ConsumeIntegral<int32_t>();
    }

    void process(bool replacing) {
        // Frames up to the current block size or up to kMaxFrames, so plug-ins also see blocks
        // larger than the one set.
        int32_t frames = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<int32_t>(0, blockSize_)
                                           : in_.ConsumeIntegralInRange<int32_t>(0, kMaxFrames);
        // A call that would overdraw the budget is skipped rather than shortened. With 192 frames
        // left, a 200-frame call is skipped and a 100-frame call still runs.
        if (framesLeft_ < frames) return;
        framesLeft_ -= frames;
        std::vector<std::unique_ptr<float[]>> buffers;
        std::vector<float*> outputs;
        for (int c = 0; c < effect_->numOutputs; ++c) {
            // Value-initialised, so each output starts as zeros; this matters for the accumulating
            // process call, which adds into them.
            buffers.push_back(std::make_unique<float[]>(static_cast<size_t>(frames)));
            outputs.push_back(buffers.back().get());
        }
        auto proc = replacing ? effect_->processReplacing : effect_->process;
        // No input buffers are given, whatever numInputs says.
        proc(effect_, nullptr, outputs.data(), frames);
        // Scans every sample of every output, so a single NaN or infinity anywhere aborts the run.
        for (float* channel : outputs)
            for (int32_t i = 0; i < frames; ++i)
                if (!std::isfinite(channel[i])) std::abort();
    }

    void events() {
        int count = in_.ConsumeIntegralInRange(0, kMaxEvents);
        std::vector<vst2::VstMidiEvent> storage(static_cast<size_t>(count));
        // VstEvents with room for count pointers.
        size_t header = offsetof(vst2::VstEvents, events);
        // The list keeps room for at least two pointer slots even when count is 0 or 1.
        std::vector<char> listBytes(header + sizeof(vst2::VstEvent*) * static_cast<size_t>(std::max(count, 2)));
        auto* list = reinterpret_cast<vst2::VstEvents*>(listBytes.data());
        auto** pointers = reinterpret_cast<vst2::VstEvent**>(listBytes.data() + header);
        list->numEvents = count;
        for (int i = 0; i < count; ++i) {
            vst2::VstMidiEvent& e = storage[static_cast<size_t>(i)];
            // Nine times in ten a MIDI event; otherwise a type from 0 to 7. byteSize still gives
            // the MIDI event size.
            e.type = in_.ConsumeIntegralInRange(0, 9) ? vst2::kVstMidiType : in_.ConsumeIntegralInRange(0, 7);
            e.byteSize = sizeof e;
            // Half the time within the current block; otherwise any int32, negative and far-future
            // offsets included.
            e.deltaFrames = in_.ConsumeBool() ? in_.ConsumeIntegralInRange(0, blockSize_) : in_.ConsumeIntegral<int32_t>();
            uint8_t status = in_.ConsumeIntegralInRange<uint8_t>(0x80, 0xFF);
            // Half the time the status byte is replaced by any byte, so data bytes below 0x80 can
            // arrive as status.
            if (in_.ConsumeBool()) status = in_.ConsumeIntegral<uint8_t>();
            e.midiData[0] = static_cast<char>(status);
            e.midiData[1] = static_cast<char>(in_.ConsumeIntegral<uint8_t>());
            e.midiData[2] = static_cast<char>(in_.ConsumeIntegral<uint8_t>());
            e.midiData[3] = static_cast<char>(in_.ConsumeIntegral<uint8_t>());
            pointers[i] = reinterpret_cast<vst2::VstEvent*>(&e);
        }
        // Null is passed one time in sixteen. The events and the list live until this call
        // returns.
        call(vst2::effProcessEvents, 0, 0, in_.ConsumeIntegralInRange(0, 15) ? list : nullptr, 0.f);
    }

    void dispatch() {
        // Seven times in eight the opcode is from -2 to 90; otherwise any int32.
        int32_t opcode = in_.ConsumeIntegralInRange(0, 7) ? in_.ConsumeIntegralInRange(-2, 90)
                                                          : in_.ConsumeIntegral<int32_t>();
        // Indices are judged against the larger of the two counts, since opcodes index either
        // parameters or programs.
        int32_t index = anyIndex(in_, std::max(effect_->numParams, effect_->numPrograms));
        intptr_t value = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<intptr_t>(-2, 200)
                                           : in_.ConsumeIntegral<intptr_t>();
        float opt = anyFloat(in_);
        // One time in eight, every pointer-taking case below passes null instead of its argument.
        bool null = in_.ConsumeIntegralInRange(0, 7) == 0;
        switch (opcode) {
            case vst2::effClose:  // the session ends with it
                // Skipped here because runHostCalls always sends effClose once, at the end.
                return;
            case vst2::effEditOpen:
                // No parent window: the editor opens off screen. (A made-up
                // window id would only test the display server.)
                call(opcode, index, value, nullptr, opt);
                return;
            case vst2::effEditIdle:
                // One to four idle calls in a row, each with zero arguments.
                for (int idles = in_.ConsumeIntegralInRange(1, 4); idles > 0; --idles) call(opcode, 0, 0, nullptr, 0.f);
                return;
            case vst2::effSetSampleRate:
                // Half the time a realistic rate from 8 to 384 kHz; otherwise an anyFloat value
                // such as NaN or a negative.
                call(opcode, index, value, nullptr, in_.ConsumeBool() ? in_.ConsumeFloatingPointInRange(8000.f, 384000.f) : opt);
                return;
            case vst2::effSetBlockSize:
                value = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<intptr_t>(0, kMaxFrames) : value;
                call(opcode, index, value, nullptr, opt);
                // The plug-in receives any value, but blockSize_ follows only values from 1 to
                // kMaxFrames. A value of 0 reaches the plug-in while later process calls keep
                // drawing against the old size.
                if (value > 0 && value <= kMaxFrames) blockSize_ = static_cast<int32_t>(value);
                return;
            case vst2::effProcessEvents:
                // Routed through events() so a non-null pointer always points to a well-formed
                // list.
                events();
                return;
            case vst2::effSetProgramName:
            case vst2::effCanDo:
            case vst2::effString2Parameter: {
                auto text = textArgument(in_);
                // The text is always terminated. The null flag still overrides it.
                call(opcode, index, value, null ? nullptr : text.get(), opt);
                return;
            }
            case vst2::effGetProgramName:
            case vst2::effGetProgramNameIndexed:
                withBuffer(opcode, index, value, opt, null, vst2::kMaxProgNameLen + 1);
                return;
            case vst2::effGetParamLabel:
            case vst2::effGetParamDisplay:
            case vst2::effGetParamName:
                // Hosts give far more than the interface's 8 characters; our
                // plug-ins promise 24 with the terminator.
                withBuffer(opcode, index, value, opt, null, 24);
                return;
            case vst2::effGetEffectName:
                withBuffer(opcode, index, value, opt, null, vst2::kMaxEffectNameLen + 1);
                return;
            case vst2::effGetVendorString:
            case vst2::effGetProductString:
                withBuffer(opcode, index, value, opt, null, vst2::kMaxVendorStrLen + 1);
                return;
            case vst2::effGetInputProperties:
            case vst2::effGetOutputProperties:
                withBuffer(opcode, index, value, opt, null, sizeof(vst2::VstPinProperties));
                return;
            case vst2::effGetMidiProgramName:
            case vst2::effGetCurrentMidiProgram: {
                // The struct is on the heap, so the sanitizers catch a write past its end.
                auto name = std::make_unique<vst2::MidiProgramName>();
                name->thisProgramIndex = anyIndex(in_, 128);
                // The index here is drawn from -1 to 17, apart from the index computed above.
                call(opcode, in_.ConsumeIntegralInRange(-1, 17), value, null ? nullptr : name.get(), opt);
                return;
            }
            case vst2::effGetMidiProgramCategory: {
                auto category = std::make_unique<vst2::MidiProgramCategory>();
                category->thisCategoryIndex = anyIndex(in_, 16);
                call(opcode, index, value, null ? nullptr : category.get(), opt);
                return;
            }
            case vst2::effGetMidiKeyName: {
                auto key = std::make_unique<vst2::MidiKeyName>();
                key->thisProgramIndex = anyIndex(in_, 128);
                key->thisKeyNumber = anyIndex(in_, 128);
                call(opcode, index, value, null ? nullptr : key.get(), opt);
                return;
            }
            case vst2::effGetChunk:
            case vst2::effEditGetRect:
            case vst2::effGetSpeakerArrangement: {
                // Room for two pointer-sized answers, both starting as null.
                void* pointers[2] = {nullptr, nullptr};
                call(opcode, index, value, null ? nullptr : pointers, opt);
                return;
            }
            case vst2::effSetChunk: {
                // Up to 4096 bytes, fewer if the input runs out. value always carries the exact
                // byte count handed over.
                std::vector<uint8_t> chunk = in_.ConsumeBytes<uint8_t>(in_.ConsumeIntegralInRange(0, 4096));
                call(opcode, index, static_cast<intptr_t>(chunk.size()), null ? nullptr : chunk.data(), opt);
                return;
            }
            default:
                // Known opcodes without a pointer, and unknown ones: a pointer to
                // zeros that a careless plug-in may read, but must not write past.
                withBuffer(opcode, index, value, opt, null, 256);
                return;
        }
    }

    // Zeroes the buffer after exactBuffer fills it, so reads find a terminator at once while
    // writes past size are still caught.
    void withBuffer(int32_t opcode, int32_t index, intptr_t value, float opt, bool null, size_t size) {
        auto buffer = exactBuffer(size);
        std::memset(buffer.get(), 0, size);
        call(opcode, index, value, null ? nullptr : buffer.get(), opt);
    }

    vst2::AEffect* effect_;
    FuzzedDataProvider& in_;
    // Starts at 512 to match the start sequence and the hostCallback answer. It bounds the short
    // frame draws in process() and deltaFrames in events().
    int32_t blockSize_ = 512;
    // One Session is made per input, so the frame budget renews for each input.
    int64_t framesLeft_ = kFrameBudget;
};

}  // namespace

void enterScratchFolder(int* argc, char*** argv) {
    // Corpus folders and files named relative to where the fuzzer was started
    // must still be found afterwards.
    for (int i = 1; i < *argc; ++i) {
        char*& arg = (*argv)[i];
        // Options and paths that are already absolute are left as they are.
        if (arg[0] == '-' || arg[0] == '/') continue;
        if (char* absolute = ::realpath(arg, nullptr)) arg = absolute;  // lives as long as the process
    }
    // Static because mkdtemp rewrites the template in place and the captureless exit handler below
    // has to read the final name.
    static char folder[] = "/tmp/fuzz-host-XXXXXX";
    // Without the folder the run cannot go on, so failing to create it or enter it stops the
    // process.
    if (!::mkdtemp(folder) || ::chdir(folder) != 0) std::abort();
    // A normal end removes the folder; after a crash it keeps the crash input.
    std::atexit([] { std::filesystem::remove_all(folder); });
}

void keepOneInstance(vst2::EffectFactory factory) {
    // Created only on the first call, when gHost still holds its default version 2400; a null
    // result aborts.
    static vst2::AEffect* kept = vst2::createPluginEffect(hostCallback, factory);
    if (!kept) std::abort();
    kept->dispatcher(kept, vst2::effOpen, 0, 0, nullptr, 0.f);
}

void runHostCalls(vst2::EffectFactory factory, const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // gHost persists across inputs, so it is reset before anything reads it.
    gHost = HostState{};
    // One input in 64 plays a host whose version answer is 0.
    gHost.version = in.ConsumeIntegralInRange(0, 63) ? 2400 : 0;
    gHost.timeInfo.tempo = 120.0;
    gHost.timeInfo.flags = vst2::kVstTempoValid | vst2::kVstPpqPosValid;
    vst2::AEffect* effect = vst2::createPluginEffect(hostCallback, factory);
    if (!effect) {
        // Only a host reporting version 0 may get no instance; any other null result is a failure.
        if (gHost.version != 0) std::abort();  // a willing host always gets an instance
        return;
    }
    effect->dispatcher(effect, vst2::effOpen, 0, 0, nullptr, 0.f);
    if (in.ConsumeBool()) {  // the usual start; otherwise the host skips it
        effect->dispatcher(effect, vst2::effSetSampleRate, 0, 0, nullptr, 44100.f);
        effect->dispatcher(effect, vst2::effSetBlockSize, 0, 512, nullptr, 0.f);
        effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.f);
    }
    // Begun before the session so modal dialogs opened from editor gestures read from this input.
    // Ended only after effClose, which may still open or close dialogs.
    beginEditorInput(in);
    Session(effect, in).run();
    // Some hosts close the editor first, others leave that to effClose.
    if (in.ConsumeBool()) effect->dispatcher(effect, vst2::effEditClose, 0, 0, nullptr, 0.f);
    effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.f);
    endEditorInput();
}

}  // namespace fuzzhost
