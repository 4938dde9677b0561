/*
 * Builds either synth's core in the test process and drives it through one set of calls, so tests
 * can compute what the applications should play and save. withCore picks the core by app name,
 * makes it on the stack, wraps its rate, start, MIDI and render calls in CoreCalls and runs the
 * caller's body while the core lives. The four exported functions are such bodies; an app name
 * other than qv7 or velmo6 throws.
 */
#include "AppCores.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

#include "synth_a/core/MarloxCore.h"
#include "synth_b/core/Corvel6Core.h"

namespace standalonetest {
namespace {

// Synth A's core is built from this folder; the call throws when PLUGIN_DIR is unset rather than
// guessing a path.
std::string bankFolder() {
    const char* folder = std::getenv("PLUGIN_DIR");
    if (!folder) throw std::runtime_error("PLUGIN_DIR is not set");
    return folder;
}

bool isQv7(const std::string& app) {
    if (app != "qv7" && app != "velmo6") throw std::invalid_argument("no app " + app);
    return app == "qv7";
}

// One core behind one set of calls, whichever synth it is.
struct CoreCalls {
    // Each callable captures its core by reference, so a CoreCalls must not be kept past the
    // withCore call that made it.
    std::function<void(int)> setRate;
    std::function<void()> start;
    std::function<void(const std::array<uint8_t, 3>&)> midi;
    std::function<void(float*, float*, int)> render;
};

// body is a generic lambda instantiated for both core types, and both return statements must
// deduce the same type.
template <typename Body>
auto withCore(const std::string& app, Body&& body) {
    if (isQv7(app)) {
        synth_a::MarloxCore core(bankFolder());
        return body(core, CoreCalls{[&](int rate) { core.setSampleRate(rate); }, [&] { core.startProcessing(); },
                                    [&](const std::array<uint8_t, 3>& bytes) { core.midiMessage(bytes.data(), 0); },
                                    [&](float* left, float* right, int frames) { core.render(left, right, frames); }});
    }
    synth_b::Corvel6Core core;
    return body(core, CoreCalls{[&](int rate) { core.setSampleRate(static_cast<float>(rate)); },
                                [&] { core.processingStarted(); },
                                [&](const std::array<uint8_t, 3>& bytes) {
                                    const synth_b::MidiMessage message{bytes[0], bytes[1], bytes[2], 0};
                                    // The message goes in as a one-element span with offset 0.
                                    core.receiveMidi(std::span(&message, 1));
                                },
                                [&](float* left, float* right, int frames) {
                                    // The host tempo is set to 0 before every render.
                                    core.setHostTempo(0.0);
                                    core.render(left, right, frames);
                                }});
}

// Overloads pick the right core type inside generic bodies that take auto&.
std::vector<uint8_t> saveOf(synth_a::MarloxCore& core) { return core.saveState(); }
std::vector<uint8_t> saveOf(synth_b::Corvel6Core& core) { return core.saveState(); }
bool restoreInto(synth_a::MarloxCore& core, const std::vector<uint8_t>& bytes) { return core.restoreState(bytes); }
bool restoreInto(synth_b::Corvel6Core& core, const std::vector<uint8_t>& bytes) { return core.restoreState(bytes); }

}  // namespace

StereoRender renderThroughCore(const std::string& app, int rate, int period, int lead, int blocks,
                               const std::vector<ScheduledMidi>& schedule) {
    // lead blocks are rendered into one scratch buffer and thrown away; each later block first
    // sends the messages whose cycle equals its index, then renders into the output at block *
    // period, e.g. with period 256, block 3 fills frames 768 to 1023. Messages with a cycle
    // outside 0..blocks-1 are never sent.
    return withCore(app, [&](auto&, const CoreCalls& calls) {
        calls.setRate(rate);
        calls.start();
        StereoRender out{std::vector<float>(static_cast<size_t>(blocks) * period),
                         std::vector<float>(static_cast<size_t>(blocks) * period)};
        // Left uses the first period floats of the scratch buffer and right the second.
        std::vector<float> silence(static_cast<size_t>(period) * 2);
        for (int block = 0; block < lead; ++block) calls.render(silence.data(), silence.data() + period, period);
        for (int block = 0; block < blocks; ++block) {
            for (const ScheduledMidi& message : schedule)
                if (message.cycle == block) calls.midi(message.bytes);
            const size_t start = static_cast<size_t>(block) * period;
            calls.render(out.left.data() + start, out.right.data() + start, period);
        }
        return out;
    });
}

std::vector<uint8_t> changedCoreState(const std::string& app, int rate) {
    return withCore(app, [&](auto& core, const CoreCalls& calls) {
        calls.setRate(rate);
        // Program 5 and parameters 1, 7 and 20 at 0.375 move the state away from a new core's.
        core.selectProgram(5);
        for (int32_t index : {1, 7, 20}) core.setParameter(index, 0.375f);
        return saveOf(core);
    });
}

std::vector<uint8_t> defaultCoreState(const std::string& app, int rate) {
    return withCore(app, [&](auto& core, const CoreCalls& calls) {
        calls.setRate(rate);
        return saveOf(core);
    });
}

bool coreTakesState(const std::string& app, const std::vector<uint8_t>& bytes) {
    // The result is restoreState's answer on a new core at its default rate.
    return withCore(app, [&](auto& core, const CoreCalls&) { return restoreInto(core, bytes); });
}

}  // namespace standalonetest
