/*
 * Keeps one recorder for the process that all synth instances share. The first instance to
 * register opens a binary capture file and a text log, and each instance gets a channel number.
 * Under one mutex, MIDI events from every instance are appended as records holding a tick delta
 * (low byte first), a status byte carrying the instance's channel, and two data bytes. The first
 * finish stops recording and turns the captured bytes into the song file. It then opens a settings
 * file in which each finishing instance writes its parameter record into its own slot, and the
 * last one to finish closes the file.
 */
#include "SongRecorder.h"

#include <string>
#include <vector>

#include "SongExport.h"
#include "SongFormat.h"
#include "os/Clock.h"
#include "os/ProcessLock.h"

namespace synth_a {
namespace {

// Nulling the pointer makes a repeated call do nothing.
void closeFile(std::FILE*& file) {
    if (file) std::fclose(file);
    file = nullptr;
}

// Buffered writes are flushed before measuring. Any failure or an empty file yields an empty
// vector, and the last resize trims it to what fread actually got.
std::vector<uint8_t> readBack(std::FILE* file) {
    std::vector<uint8_t> bytes;
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_END) != 0) return bytes;
    long size = std::ftell(file);
    if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

void writeSongFile(const std::vector<uint8_t>& song) {
    std::FILE* file = std::fopen(kSongFileName, "wb");
    // If the file cannot be opened, the song is dropped without notice.
    if (!file) return;
    std::fwrite(song.data(), 1, song.size(), file);
    std::fclose(file);
}

}  // namespace

SongRecorder& SongRecorder::shared() {
    static SongRecorder recorder(os::processLock(), os::millisecondClock);
    return recorder;
}

SongRecorder::~SongRecorder() { closeFiles(); }

bool SongRecorder::recording() const {
    std::lock_guard<std::mutex> guard(lock_);
    return active_;
}

void SongRecorder::closeFiles() {
    closeFile(capture_);
    closeFile(log_);
    closeFile(settings_);
}

// Runs under lock_. If either file fails to open, active_ stays false, so registration returns -1
// and records are ignored.
void SongRecorder::startRecording() {
    closeFiles();
    active_ = false;
    timed_ = false;
    lastTick_ = 0;
    capture_ = std::fopen(kCaptureFileName, "w+b");
    log_ = capture_ ? std::fopen(kLogFileName, "w") : nullptr;
    if (!log_) {
        closeFiles();
        return;
    }
    active_ = true;
}

int SongRecorder::registerInstance() {
    std::lock_guard<std::mutex> guard(lock_);
    // A count of zero starts a fresh recording, including after every earlier instance has
    // finished.
    if (members_ == 0) startRecording();
    // Instances get 0, 1, and so on; once the recorder is inactive or kSongChannels are taken, the
    // result is -1.
    if (!active_ || members_ >= kSongChannels) return -1;
    return members_++;
}

void SongRecorder::record(int instance, const uint8_t* midi) {
    // A failed registration (-1) is ignored before locking.
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (active_) append(instance, midi, clock_());
}

void SongRecorder::recordAt(int instance, const uint8_t* midi, uint32_t milliseconds) {
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (active_) append(instance, midi, milliseconds);
}

void SongRecorder::append(int instance, const uint8_t* midi, uint32_t milliseconds) {
    uint32_t now = milliseconds / kMillisecondsPerTick;
    // The first event gets a delta of 0, and each later one gets the ticks since the previous
    // event from any instance.
    if (!timed_) lastTick_ = now;
    timed_ = true;
    auto ticks = static_cast<uint16_t>(now - lastTick_);
    lastTick_ = now;
    // For example, a note-on 0x90 from instance 2 becomes 0x92.
    auto status = static_cast<uint8_t>((midi[0] & 0xF0) + instance);
    const uint8_t event[kCaptureEventSize] = {static_cast<uint8_t>(ticks & 0xFF),
                                              static_cast<uint8_t>(ticks >> 8), status, midi[1], midi[2]};
    std::fwrite(event, 1, sizeof event, capture_);
    std::fprintf(log_, "QV(%i) Time(%i) Event(%i/%i/%i)\n", instance, ticks, status, midi[1], midi[2]);
}

void SongRecorder::exportAndClose() {
    active_ = false;
    // Remembers how many slots the settings file needs, since members_ shrinks as instances
    // finish.
    memberSlots_ = members_;
    std::vector<uint8_t> capture = readBack(capture_);
    std::string log;
    std::vector<uint8_t> song = exportSong(capture.data(), capture.size(), kSongGrid, log);
    std::fputs(log.c_str(), log_);
    writeSongFile(song);
    closeFiles();
    settings_ = std::fopen(kSettingsFileName, "wb");
}

void SongRecorder::writeSettings(int instance, const float* norms) {
    uint8_t record[kSettingsRecordSize];
    record[0] = kSettingsRecordMark;
    // One mark byte is followed by one byte per parameter, and instance n's record starts at n ×
    // kSettingsRecordSize.
    for (int i = 0; i < kParameterCount; ++i) record[1 + i] = settingsByte(norms[i]);
    if (std::fseek(settings_, static_cast<long>(kSettingsRecordSize) * instance, SEEK_SET) == 0)
        std::fwrite(record, 1, sizeof record, settings_);
}

void SongRecorder::finish(int instance, const float* norms) {
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    // Extra finish calls after every instance is done do nothing.
    if (members_ <= 0) return;
    if (active_) exportAndClose();
    if (settings_) writeSettings(instance, norms);
    if (--members_ > 0) return;
    // The end mark goes right after the last slot, at memberSlots_ × kSettingsRecordSize.
    if (settings_ && std::fseek(settings_, static_cast<long>(kSettingsRecordSize) * memberSlots_, SEEK_SET) == 0)
        std::fputc(kSettingsEndMark, settings_);
    closeFile(settings_);
}

}  // namespace synth_a
