/*
 * Runs the process-wide song recording under the mutex given at construction. registerInstance
 * starts a recording when the first instance joins and hands out channels. record and recordAt
 * append 5-byte events to the capture and a line to the log. The first finish reads the capture
 * back, exports the song and closes the files. Each finish fills its caller's settings slot, and
 * the last one writes the settings file.
 */
#include "synth_a/files/SongRecorder.h"

#include <string>
#include <vector>

#include "synth_a/files/FileReplacement.h"
#include "synth_a/files/SongExport.h"
#include "os/Clock.h"
#include "os/FileAccess.h"
#include "os/ProcessLock.h"

namespace synth_a {
namespace {

void closeFile(std::FILE*& file) {
    if (file) std::fclose(file);
    file = nullptr;
}

// The whole capture as written; false when it cannot be read back complete.
bool readBack(std::FILE* file, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // The flush puts the buffered tail of the capture into what is read; the end position then
    // gives the length.
    if (std::fflush(file) != 0 || std::ferror(file) || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// The recorder writes only plain files of its own: what lies under each of its
// names must be nothing or a plain file.
bool replaceableName(const char* name) {
    const os::FileKind kind = os::fileKindAt(name);
    return kind == os::FileKind::Missing || kind == os::FileKind::Regular;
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
}

void SongRecorder::startRecording() {
    closeFiles();
    active_ = false;
    timed_ = false;
    lastTick_ = 0;
    captureBytes_ = logBytes_ = 0;
    captureBroken_ = songWritten_ = false;
    // The limit is read once here, so append compares only counters.
    sizeLimit_ = os::fileSizeLimit();
    for (const char* name : {kCaptureFileName, kLogFileName, kSongFileName, kSettingsFileName})
        if (!replaceableName(name)) return;
    capture_ = os::createOwnFile(kCaptureFileName, true);
    log_ = capture_ ? os::createOwnFile(kLogFileName, false) : nullptr;
    if (!log_) {
        const bool created = capture_ != nullptr;
        closeFiles();
        if (created) std::remove(kCaptureFileName);  // known to be the recorder's own plain file
        return;
    }
    active_ = true;
}

int SongRecorder::registerInstance() {
    std::lock_guard<std::mutex> guard(lock_);
    if (members_ == 0) startRecording();
    // After the export active_ is false, so newcomers get -1 until every member has finished and
    // members_ is back to 0. The sixteenth member gets channel 15.
    if (!active_ || members_ >= kSongChannels) return -1;
    return members_++;
}

void SongRecorder::record(int instance, const uint8_t* midi) {
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (active_) append(instance, midi, clock_());
}

void SongRecorder::recordAt(int instance, const uint8_t* midi, uint32_t milliseconds) {
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (active_) append(instance, midi, milliseconds);
}

// An event that cannot be captured whole breaks the capture for good: a song
// with a hole in it would play everything after the hole at the wrong time.
void SongRecorder::append(int instance, const uint8_t* midi, uint32_t milliseconds) {
    if (captureBroken_) return;
    // Written as a subtraction so it cannot overflow; captureBytes_ grows only after this check
    // passes.
    if (sizeLimit_ - captureBytes_ < kCaptureEventSize) {
        captureBroken_ = true;
        return;
    }
    uint32_t now = milliseconds / kMillisecondsPerTick;
    // The first event gets a delta of 0. Later deltas use wrapping uint32 subtraction, so the gap
    // stays right across a clock wrap.
    if (!timed_) lastTick_ = now;
    timed_ = true;
    auto ticks = static_cast<uint16_t>(now - lastTick_);
    lastTick_ = now;
    // The high nibble of midi[0] is kept and the instance takes the place of the MIDI channel,
    // which lets the export regroup events by instance.
    auto status = static_cast<uint8_t>((midi[0] & 0xF0) + instance);
    const uint8_t event[kCaptureEventSize] = {static_cast<uint8_t>(ticks & 0xFF),
                                              static_cast<uint8_t>(ticks >> 8), status, midi[1], midi[2]};
    if (std::fwrite(event, 1, sizeof event, capture_) != sizeof event) {
        captureBroken_ = true;
        return;
    }
    captureBytes_ += sizeof event;
    char line[80];
    const int length =
        std::snprintf(line, sizeof line, "QV(%i) Time(%i) Event(%i/%i/%i)\n", instance, ticks, status, midi[1], midi[2]);
    if (length > 0) appendLog(line, static_cast<std::size_t>(length));
}

// The log only explains the recording; once it cannot grow it stops.
void SongRecorder::appendLog(const char* text, std::size_t size) {
    if (!log_ || sizeLimit_ - logBytes_ < size) return;
    if (std::fwrite(text, 1, size, log_) == size)
        logBytes_ += size;
    else
        closeFile(log_);
}

void SongRecorder::exportAndClose() {
    active_ = false;
    // The member count at export fixes how many settings records the file holds, even as members_
    // falls.
    memberSlots_ = members_;
    settings_.fill(0);
    std::vector<uint8_t> capture;
    if (!captureBroken_ && readBack(capture_, capture)) {
        std::string log;
        std::vector<uint8_t> song = exportSong(capture.data(), capture.size(), kSongGrid, log);
        appendLog(log.data(), log.size());
        songWritten_ = replaceFileContents(kSongFileName, song.data(), song.size());
    }
    closeFiles();
}

void SongRecorder::writeSettings(int instance, const float* norms) {
    uint8_t* record = settings_.data() + kSettingsRecordSize * static_cast<std::size_t>(instance);
    record[0] = kSettingsRecordMark;
    for (int i = 0; i < kParameterCount; ++i) record[1 + i] = settingsByte(norms[i]);
}

void SongRecorder::finish(int instance, const float* norms) {
    if (instance < 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (members_ <= 0) return;
    if (active_) exportAndClose();
    // songWritten_ is reset at each start, so settings are written only alongside this recording's
    // song.
    if (songWritten_) writeSettings(instance, norms);
    if (--members_ > 0) return;
    if (!songWritten_) return;
    const std::size_t size = kSettingsRecordSize * static_cast<std::size_t>(memberSlots_);
    // Example: with three members the end mark goes at byte 750 and the file is 751 bytes long.
    // settings_ holds 16 * 250 + 1 bytes, enough for sixteen members.
    settings_[size] = kSettingsEndMark;
    replaceFileContents(kSettingsFileName, settings_.data(), size + 1);
}

}  // namespace synth_a
