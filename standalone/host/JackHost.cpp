/*
 * Runs the instrument as a JACK client: open connects, installs the three callbacks and registers
 * the ports; start activates, after which JACK's real-time thread calls process for every block,
 * and process hands the block's MIDI and then the render to the instrument. The sample-rate and
 * shutdown callbacks only pass values on through the atomics, which the caller's thread reads.
 * close undoes open and start in either state, including after the server has gone.
 */
#include "JackHost.h"

#include <jack/midiport.h>
#include <jack/transport.h>

#include <array>
#include <cstring>

namespace standalone {

bool JackHost::open(const std::string& clientName, std::string& error) {
    jack_status_t status{};
    // JackNoStartServer makes a missing server an error instead of spawning one; status carries
    // the failure bits.
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (!client_) {
        // JackServerFailed is set when no server could be reached; any other failure is reported
        // as a refusal.
        error = (status & JackServerFailed) ? "no JACK server is running (start one, e.g. jackd -d dummy)"
                                            : "the JACK server refused the client";
        return false;
    }
    // The callbacks are installed before the client is activated, as JACK requires.
    jack_set_process_callback(client_, &JackHost::process, this);
    jack_set_sample_rate_callback(client_, &JackHost::sampleRateChanged, this);
    jack_on_info_shutdown(client_, &JackHost::shutdown, this);
    // close() clears client_ again; processing_ is still false here, so the instrument is not
    // stopped.
    if (!registerPorts(error)) {
        close();
        return false;
    }
    // Storing the rate first lets sampleRateChanged treat the server's call at activation, which
    // repeats this same rate, as no change.
    sampleRate_.store(jack_get_sample_rate(client_));
    instrument_.setSampleRate(jack_get_sample_rate(client_));
    return true;
}

bool JackHost::start(std::string& error) {
    // The instrument is started before activation, so the first process call finds it ready;
    // processing_ makes close() stop it even when activation fails.
    instrument_.startProcessing();
    processing_ = true;
    if (jack_activate(client_) != 0) {
        error = "the JACK server refused to activate the client";
        close();
        return false;
    }
    return true;
}

bool JackHost::registerPorts(std::string& error) {
    midiIn_ = jack_port_register(client_, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // JackPortIsTerminal marks the audio as generated by this client.
    left_ = jack_port_register(client_, "out_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput | JackPortIsTerminal, 0);
    right_ =
        jack_port_register(client_, "out_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput | JackPortIsTerminal, 0);
    // Any null port means the server refused it.
    if (midiIn_ && left_ && right_) return true;
    error = "the JACK server refused to register the ports";
    return false;
}

void JackHost::close() {
    if (client_) {
        // After a shutdown the server is gone: there is nothing to deactivate.
        if (!serverGone()) jack_deactivate(client_);
        jack_client_close(client_);
        client_ = nullptr;
    }
    // Stopping the instrument comes after the client is closed, so no process callback can still
    // be rendering.
    if (processing_) instrument_.stopProcessing();
    processing_ = false;
}

std::string JackHost::shutdownReason() const { return serverGone() ? std::string(reason_) : std::string(); }

std::string JackHost::clientName() const { return client_ ? jack_get_client_name(client_) : ""; }

// ---- JACK's threads ----

int JackHost::process(jack_nframes_t frames, void* self) {
    // self is the this pointer given with the callbacks in open().
    auto& host = *static_cast<JackHost*>(self);
    auto* left = static_cast<float*>(jack_port_get_buffer(host.left_, frames));
    auto* right = static_cast<float*>(jack_port_get_buffer(host.right_, frames));
    // MIDI goes in before the render, as Instrument requires for each block.
    host.passMidi(frames);
    host.instrument_.render(host.transportTempo(), left, right, static_cast<int32_t>(frames));
    return 0;
}

// Short messages are padded; system exclusive and longer messages are not
// the instruments' and are left out.
void JackHost::passMidi(jack_nframes_t frames) {
    void* buffer = jack_port_get_buffer(midiIn_, frames);
    const uint32_t count = jack_midi_get_event_count(buffer);
    // A fixed batch on the stack keeps the real-time thread free of allocation.
    std::array<MidiBytes, kMidiBatch> batch;
    size_t filled = 0;
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0) continue;
        // Only channel messages of one to three bytes pass: status 0x80..0xEF. A note-on 90 3C 64
        // passes; a clock byte F8, SysEx, or a bare data byte below 0x80 is dropped.
        if (event.size == 0 || event.size > 3 || event.buffer[0] < 0x80 || event.buffer[0] >= 0xF0) continue;
        MidiBytes& message = batch[filled++];
        // Zeroing first pads short messages: a program change C0 05 becomes {C0, 05, 00}.
        message = MidiBytes{};
        std::memcpy(message.bytes, event.buffer, event.size);
        message.frame = static_cast<int32_t>(event.time);
        // A full batch is handed over and the array reused: 300 events go as 256, then 44 below.
        if (filled == batch.size()) {
            instrument_.receiveMidi(batch);
            filled = 0;
        }
    }
    if (filled > 0) instrument_.receiveMidi(std::span(batch).first(filled));
}

double JackHost::transportTempo() const {
    jack_position_t position;
    // The tempo is only taken while the transport rolls and carries bar/beat data; otherwise zero,
    // the instrument's "no tempo".
    if (jack_transport_query(client_, &position) != JackTransportRolling) return 0.0;
    return (position.valid & JackPositionBBT) ? position.beats_per_minute : 0.0;
}

// The server also calls this when the client is activated, with the rate
// it already has; a rate change resets parts of the sound, so only a new
// rate goes on.
int JackHost::sampleRateChanged(jack_nframes_t rate, void* self) {
    auto& host = *static_cast<JackHost*>(self);
    // exchange returns the old rate: with 48000 stored, a call with 48000 does nothing, and one
    // with 44100 reaches the instrument.
    if (host.sampleRate_.exchange(rate) != rate) host.instrument_.setSampleRate(rate);
    return 0;
}

void JackHost::shutdown(jack_status_t, const char* reason, void* self) {
    auto& host = *static_cast<JackHost*>(self);
    // Only kReasonSize - 1 bytes are copied, so the zero-initialised last byte keeps reason_
    // terminated.
    std::strncpy(host.reason_, reason ? reason : "", kReasonSize - 1);
    // The release store pairs with the acquire load in serverGone(), so a reader who sees true
    // also sees reason_.
    host.serverGone_.store(true, std::memory_order_release);
}

}  // namespace standalone
