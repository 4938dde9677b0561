/*
 * Maps each synth to its built plug-in file and forwards path and copy requests to testsupport,
 * builds note-on and note-off event lists, renders a plug-in's output in host-sized blocks, and
 * measures results by finiteness, peak level and the calling thread's CPU time.
 */
#include "HostTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hosttest {

namespace fs = std::filesystem;

const char* pluginFileName(Synth synth) { return synth == Synth::A ? "vst_qv7.so" : "VSTVELMO6.so"; }

std::string builtPluginPath(Synth synth) { return testsupport::builtPluginPath(pluginFileName(synth)); }

std::string copyPlugin(Synth synth, const std::string& folder) {
    return testsupport::copyPlugin(pluginFileName(synth), folder);
}

std::vector<vst2::VstMidiEvent> chordOn(const std::vector<int>& notes, int channel, int velocity) {
    std::vector<vst2::VstMidiEvent> events;
    for (int n : notes)
        events.push_back(midiEvent(static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(n),
                                   static_cast<uint8_t>(velocity)));
    return events;
}

std::vector<vst2::VstMidiEvent> chordOff(const std::vector<int>& notes, int channel) {
    std::vector<vst2::VstMidiEvent> events;
    for (int n : notes)
        events.push_back(midiEvent(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(n), 0));
    return events;
}

void render(vst2::HostedPlugin& plugin, int32_t frames, int32_t blockSize, std::vector<float>& left,
            std::vector<float>& right) {
    // Both buffers are reused for every block. The last block may be shorter: 1000 frames in
    // blocks of 256 is three full blocks, then 232, and only those n samples are appended.
    std::vector<float> l(static_cast<size_t>(blockSize)), r(static_cast<size_t>(blockSize));
    float* outputs[2] = {l.data(), r.data()};
    for (int32_t done = 0; done < frames;) {
        int32_t n = std::min(blockSize, frames - done);
        plugin.processReplacing(outputs, n);
        left.insert(left.end(), l.begin(), l.begin() + n);
        right.insert(right.end(), r.begin(), r.begin() + n);
        done += n;
    }
}

bool allFinite(const std::vector<float>& samples) {
    for (float s : samples)
        if (!std::isfinite(s)) return false;
    return true;
}

// Returns 0 for an empty vector or when from is at or past the end.
float peak(const std::vector<float>& samples, size_t from) {
    float p = 0.f;
    for (size_t i = from; i < samples.size(); ++i) p = std::max(p, std::fabs(samples[i]));
    return p;
}

double threadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace hosttest
