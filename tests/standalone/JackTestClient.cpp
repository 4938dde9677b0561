/*
 * Runs a JACK client with one MIDI output and a left and right audio input for each attached
 * application. The process callback writes scheduled MIDI at the start of each cycle and copies
 * every input block into that input's recording. Call open() first, then attach() once per
 * application, then play(). play() arms the callback through playing_ and waits on done_ while the
 * callback advances cycle_. totalCycles_ counts every callback since activation, which gives the
 * absolute cycle numbers kept for attach and for the start of play.
 */
#include "JackTestClient.h"

#include <jack/midiport.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace standalonetest {

JackTestClient::~JackTestClient() {
    // A client that never opened has nothing to deactivate or close.
    if (!client_) return;
    jack_deactivate(client_);
    jack_client_close(client_);
}

bool JackTestClient::open(std::string& error) {
    client_ = jack_client_open("tester", JackNoStartServer, nullptr);
    if (!client_) {
        error = "the test client could not connect to the server";
        return false;
    }
    midiOut_ = jack_port_register(client_, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // Read once here; play() sizes each recording from this value.
    bufferSize_ = jack_get_buffer_size(client_);
    jack_set_process_callback(client_, &JackTestClient::process, this);
    jack_set_xrun_callback(client_, &JackTestClient::xrun, this);
    // A null port short-circuits the test, so the client is then never activated.
    if (!midiOut_ || jack_activate(client_) != 0) {
        error = "the test client could not start";
        return false;
    }
    return true;
}

// An application's ports appear before it is activated, and the server
// refuses connections to an inactive client: connecting is retried.
bool JackTestClient::attach(const std::string& app, std::chrono::milliseconds timeout, std::string& error) {
    // Each application takes the next pair index: with four inputs already registered, the prefix
    // is in_2.
    const std::string prefix = "in_" + std::to_string(inputs_.size() / 2);
    std::vector<std::pair<std::string, std::string>> connections;
    for (const char* side : {"left", "right"}) {
        jack_port_t* input =
            jack_port_register(client_, (prefix + "_" + side).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        if (!input) {
            error = "cannot register an input for " + app;
            return false;
        }
        inputs_.push_back(input);
        // Our inputs take the application's outputs, while the MIDI link added next runs the other
        // way, into its midi_in.
        connections.emplace_back(app + ":out_" + side, jack_port_name(input));
    }
    connections.emplace_back(jack_port_name(midiOut_), app + ":midi_in");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (const auto& [from, to] : connections) {
        // All three connections share one deadline and are retried every 2 ms.
        while (jack_connect(client_, from.c_str(), to.c_str()) != 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                error = "cannot connect " + from + " to " + to;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Only the first connection ends at our left input, so exactly one cycle count is stored
        // per successful attach, as soon as the application accepts a connection.
        if (to == connections.front().second) attachedCycles_.push_back(totalCycles_.load());
    }
    return true;
}

bool JackTestClient::play(const std::vector<ScheduledMidi>& schedule, int cycles, std::chrono::milliseconds timeout) {
    schedule_ = schedule;
    cycles_ = cycles;
    cycle_ = 0;
    // Each input gets cycles times bufferSize_ zeroed samples, e.g. 40 cycles of 256 frames give
    // 10240.
    recordings_.assign(inputs_.size(), std::vector<float>(static_cast<size_t>(cycles) * bufferSize_, 0.0f));
    done_.store(false);
    // Freewheeling, the server runs each cycle as soon as every client has
    // finished the one before: no cycle comes late on a loaded machine.
    const bool freewheeling = jack_set_freewheel(client_, 1) == 0;
    // Every field is set before this release store, so the callback's acquire load sees the new
    // schedule and recordings.
    playing_.store(true, std::memory_order_release);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    playing_.store(false);
    if (freewheeling) jack_set_freewheel(client_, 0);
    // done_ is read again, so a last cycle that completes just after the deadline still counts.
    return done_.load(std::memory_order_acquire);
}

int JackTestClient::process(jack_nframes_t frames, void* self) {
    auto& client = *static_cast<JackTestClient*>(self);
    // fetch_add returns the old value, so the first callback is cycle 0.
    const int64_t total = client.totalCycles_.fetch_add(1);
    void* midi = jack_port_get_buffer(client.midiOut_, frames);
    // The buffer is cleared every cycle, even when idle, so no event is sent twice.
    jack_midi_clear_buffer(midi);
    if (!client.playing_.load(std::memory_order_acquire) || client.done_.load(std::memory_order_relaxed)) return 0;
    const int cycle = client.cycle_++;
    // This is written before done_'s release store, so play() reads it safely.
    if (cycle == 0) client.playStartCycle_ = total;
    client.sendDue(midi, cycle);
    // For example, cycle 3 with 256 frames starts at sample 768.
    const size_t start = static_cast<size_t>(cycle) * frames;
    for (size_t i = 0; i < client.inputs_.size(); ++i) {
        const auto* input = static_cast<const float*>(jack_port_get_buffer(client.inputs_[i], frames));
        std::copy(input, input + frames, client.recordings_[i].begin() + static_cast<std::ptrdiff_t>(start));
    }
    if (client.cycle_ == client.cycles_) client.done_.store(true, std::memory_order_release);
    return 0;
}

int JackTestClient::xrun(void* self) {
    static_cast<JackTestClient*>(self)->xruns_.fetch_add(1);
    return 0;
}

// Every event goes at frame 0 of its cycle, in schedule order, and messages for other cycles are
// skipped.
void JackTestClient::sendDue(void* midiBuffer, int cycle) {
    for (const ScheduledMidi& message : schedule_)
        if (message.cycle == cycle) jack_midi_event_write(midiBuffer, 0, message.bytes.data(), message.bytes.size());
}

}  // namespace standalonetest
