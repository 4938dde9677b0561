// The instrument as a JACK client: one MIDI input ("midi_in"), two audio
// outputs ("out_left", "out_right"). It follows the server's sample rate,
// renders whatever buffer size the server runs, takes the tempo from JACK
// transport while it rolls, and notices the server going away.
//
// Threads: the process callback is JACK's real-time thread; it only reads the
// ports and calls the instrument's audio-thread functions (no allocation,
// lock or log). The sample-rate and shutdown callbacks run on JACK's other
// threads and only hand values on. Everything else is the caller's thread.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <string>

#include "Instrument.h"

namespace standalone {

class JackHost {
public:
    explicit JackHost(Instrument& instrument) : instrument_(instrument) {}
    ~JackHost() { close(); }
    JackHost(const JackHost&) = delete;
    JackHost& operator=(const JackHost&) = delete;

    // Connects to the running server (never starts one) under clientName,
    // registers the ports and gives the instrument the server's sample rate.
    // False, with the reason in error, when any step fails; the client is
    // then closed again.
    bool open(const std::string& clientName, std::string& error);
    // Starts processing: the server calls the instrument from now on.
    bool start(std::string& error);
    // Stops processing and leaves the server (also after it went away).
    void close();

    // Set once the server has shut the client down; reason says why.
    bool serverGone() const { return serverGone_.load(std::memory_order_acquire); }
    std::string shutdownReason() const;
    // The name the server gave the client (it may add a suffix).
    std::string clientName() const;
    uint32_t sampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }

private:
    static int process(jack_nframes_t frames, void* self);
    static int sampleRateChanged(jack_nframes_t rate, void* self);
    static void shutdown(jack_status_t code, const char* reason, void* self);

    bool registerPorts(std::string& error);
    void passMidi(jack_nframes_t frames);
    double transportTempo() const;

    static constexpr size_t kMidiBatch = 256;
    static constexpr size_t kReasonSize = 256;

    Instrument& instrument_;
    jack_client_t* client_ = nullptr;
    jack_port_t* midiIn_ = nullptr;
    jack_port_t* left_ = nullptr;
    jack_port_t* right_ = nullptr;
    bool processing_ = false;
    std::atomic<uint32_t> sampleRate_{0};
    std::atomic<bool> serverGone_{false};
    char reason_[kReasonSize] = {};  // written once before serverGone_ is set
};

}  // namespace standalone
