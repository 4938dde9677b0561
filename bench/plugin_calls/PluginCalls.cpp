// Costs of a VST 2 instrument that a CPU-seconds figure hides: the slowest
// single process call at a small host buffer, and what creating an instance
// costs before it plays a note. bench/compare runs it beside vst-render --bench.
//
//   plugin-calls calls PLUGIN FRAMES NOTES SECONDS [INDEX=VALUE ...]
//     holds NOTES notes for SECONDS of audio at 44.1 kHz in calls of FRAMES
//     frames; prints the worst and the 99.9th percentile call in thread CPU
//     time, as microseconds and as a share of the buffer's duration.
//   plugin-calls instances PLUGIN COUNT
//     creates COUNT instances one after another (load, open, resume) and keeps
//     them; prints CPU milliseconds and resident megabytes of the first and the
//     median of the later ones.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "vst2/host/HostedPlugin.h"

namespace {

constexpr double kSampleRate = 44100.0;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

std::unique_ptr<vst2::HostedPlugin> startPlugin(const std::string& path, int frames) {
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    if (!plugin) {
        std::fprintf(stderr, "plugin-calls: %s\n", error.c_str());
        std::exit(1);
    }
    plugin->start(kSampleRate, frames);
    return plugin;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

int measureCalls(const std::string& path, int frames, int notes, double seconds, char** settings,
                 int settingCount) {
    auto plugin = startPlugin(path, frames);
    for (int i = 0; i < settingCount; ++i) {
        int index = 0;
        float value = 0.f;
        if (std::sscanf(settings[i], "%d=%f", &index, &value) != 2) {
            std::fprintf(stderr, "plugin-calls: bad setting '%s' (INDEX=VALUE)\n", settings[i]);
            return 1;
        }
        plugin->setParameter(index, value);
    }
    std::vector<vst2::VstMidiEvent> chord;
    for (int i = 0; i < notes; ++i) {
        vst2::VstMidiEvent event{};
        event.type = vst2::kVstMidiType;
        event.byteSize = sizeof event;
        event.midiData[0] = static_cast<char>(0x90);
        event.midiData[1] = static_cast<char>(36 + (7 * i) % 48);  // as bench/compare's chords
        event.midiData[2] = 100;
        chord.push_back(event);
    }
    plugin->sendEvents(chord);
    std::vector<float> left(frames), right(frames);
    float* outputs[] = {left.data(), right.data()};
    const long calls = static_cast<long>(seconds * kSampleRate / frames);
    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(calls));
    for (long i = 0; i < calls; ++i) {
        const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        plugin->processReplacing(outputs, frames);
        costs.push_back(cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before);
    }
    const double budget = frames / kSampleRate;
    const double worst = *std::max_element(costs.begin(), costs.end());
    const double p999 = percentile(costs, 0.999);
    std::printf("worst %.1f us %.1f %%\n", worst * 1e6, 100.0 * worst / budget);
    std::printf("p99.9 %.1f us %.1f %%\n", p999 * 1e6, 100.0 * p999 / budget);
    return 0;
}

int measureInstances(const std::string& path, int count) {
    std::vector<std::unique_ptr<vst2::HostedPlugin>> kept;
    std::vector<double> milliseconds, megabytes;
    for (int i = 0; i < count; ++i) {
        const double memoryBefore = residentMegabytes();
        const double before = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        kept.push_back(startPlugin(path, 512));
        milliseconds.push_back((cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before) * 1e3);
        megabytes.push_back(residentMegabytes() - memoryBefore);
    }
    std::printf("first %.2f ms %.2f MB\n", milliseconds[0], megabytes[0]);
    if (count > 1) {
        std::vector<double> laterMs(milliseconds.begin() + 1, milliseconds.end());
        std::vector<double> laterMb(megabytes.begin() + 1, megabytes.end());
        std::printf("later %.2f ms %.2f MB\n", percentile(laterMs, 0.5), percentile(laterMb, 0.5));
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: plugin-calls calls PLUGIN FRAMES NOTES SECONDS [INDEX=VALUE ...]\n"
                 "       plugin-calls instances PLUGIN COUNT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::string(argv[1]) == "calls") {
        const int frames = std::atoi(argv[3]), notes = std::atoi(argv[4]);
        const double seconds = std::atof(argv[5]);
        if (frames < 1 || notes < 0 || notes > 128 || seconds <= 0.0) return usage();
        return measureCalls(argv[2], frames, notes, seconds, argv + 6, argc - 6);
    }
    if (argc == 4 && std::string(argv[1]) == "instances") {
        const int count = std::atoi(argv[3]);
        if (count < 1) return usage();
        return measureInstances(argv[2], count);
    }
    return usage();
}
