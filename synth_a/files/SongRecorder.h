// Records every note played by the synth's instances in this process into the
// song capture, and at the end turns it into the song file plus the settings
// file that qv7-play needs to play the piece again. All four files lie in the
// process's working directory (SongFormat.h).
//
// One recording runs from the first instance's construction to the last
// destruction of the instances that joined it: the first of them to go exports
// the song; each writes its sound settings into its own slot of the settings
// file, so record k always belongs to song channel k whatever order the host
// destroys instances in. Instances created once the song is exported, and any
// beyond the sixteen song channels, are not recorded.
//
// When a file cannot be created (a read-only working directory), or any of the
// four names holds something other than a plain file (a link, FIFO, device or
// folder), the recorder stays out of the way: nothing is recorded or written
// and the synth plays on. The song and settings files are replaced only by
// complete new ones; a capture cut short (full disk, file size limit) leaves
// the previous song and settings as they were.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "synth_a/files/SongFormat.h"

namespace synth_a {

class SongRecorder {
public:
    using Clock = uint32_t (*)();  // milliseconds, wrapping at 2^32

    SongRecorder(std::mutex& lock, Clock clock) : lock_(lock), clock_(clock) {}
    ~SongRecorder();
    SongRecorder(const SongRecorder&) = delete;
    SongRecorder& operator=(const SongRecorder&) = delete;

    // The recorder shared by every instance of the plug-in in this process.
    static SongRecorder& shared();

    // At an instance's construction: its song channel (0-15), or -1 when the
    // instance is not recorded.
    int registerInstance();
    // Audio thread, for every note on and off (three MIDI bytes), timed by the clock.
    void record(int instance, const uint8_t* midi);
    // The same at a time the caller knows better than the clock: a host that
    // renders offline runs faster than real time, so there the plug-in times
    // events by the audio it has rendered.
    void recordAt(int instance, const uint8_t* midi, uint32_t milliseconds);
    // At an instance's destruction, with the norms of its current program.
    void finish(int instance, const float* norms);

    bool recording() const;

private:
    void startRecording();
    void append(int instance, const uint8_t* midi, uint32_t milliseconds);  // lock held, active
    void appendLog(const char* text, std::size_t size);
    void exportAndClose();
    void writeSettings(int instance, const float* norms);
    void closeFiles();

    std::mutex& lock_;
    Clock clock_;
    bool active_ = false;
    int members_ = 0;       // live instances of the current recording
    int memberSlots_ = 0;   // instances the recording had when the song was exported
    bool timed_ = false;    // an event has been recorded
    uint32_t lastTick_ = 0;
    std::FILE* capture_ = nullptr;
    std::FILE* log_ = nullptr;
    // Bytes written so far, against the process's file size limit (read once
    // per recording, not on the audio thread).
    uint64_t sizeLimit_ = 0;
    uint64_t captureBytes_ = 0;
    uint64_t logBytes_ = 0;
    bool captureBroken_ = false;  // an event was lost: the song is not exported
    bool songWritten_ = false;    // the settings go with a song written this time
    // The settings file, written once the recording's last instance is gone.
    std::array<uint8_t, kSongChannels * kSettingsRecordSize + 1> settings_{};
};

}  // namespace synth_a
