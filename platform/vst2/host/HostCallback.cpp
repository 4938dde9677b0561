// The host callback: one function for every plug-in loaded in this process. It
// finds the HostedPlugin an effect belongs to through a registry, because the
// entry point calls it before the effect exists (with a null effect) and some
// plug-ins hand the host an effect whose user field they use themselves.
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "HostedPlugin.h"
#include "HostRegistry.h"

namespace vst2 {

namespace {

// Guards the registry, because registering, unregistering and the callback may run on different
// threads.
std::mutex registryLock;
// The map is a function-local static, so it exists before its first use, whatever order static
// objects are initialised in.
std::unordered_map<const AEffect*, HostedPlugin*>& registry() {
    static std::unordered_map<const AEffect*, HostedPlugin*> map;
    return map;
}
// Thread-local, so callbacks made on another thread while a plug-in loads do not see that plug-in.
thread_local HostedPlugin* loadingPlugin = nullptr;

// Each string that gets 1 from audioMasterCanDo; any other query gets 0.
constexpr const char* kHostCapabilities[] = {
    "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "sizeWindow",
    "startStopProcess", "supplyIdle",
};

}  // namespace

void registerHostedEffect(const AEffect* effect, HostedPlugin* plugin) {
    std::lock_guard<std::mutex> guard(registryLock);
    registry()[effect] = plugin;
}

void unregisterHostedEffect(const AEffect* effect) {
    std::lock_guard<std::mutex> guard(registryLock);
    registry().erase(effect);
}

void setLoadingPlugin(HostedPlugin* plugin) { loadingPlugin = plugin; }

intptr_t HostedPlugin::hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                    void* ptr, float opt) {
    // The effect is looked up first. A null or unregistered effect falls back to the plug-in whose
    // entry point is running on this thread.
    HostedPlugin* plugin = nullptr;
    if (effect) {
        std::lock_guard<std::mutex> guard(registryLock);
        auto found = registry().find(effect);
        if (found != registry().end()) plugin = found->second;
    }
    if (!plugin) plugin = loadingPlugin;
    // With no plug-in found, only the version query is answered, so a plug-in probing the host
    // during creation still sees a version.
    if (!plugin) return opcode == audioMasterVersion ? 2400 : 0;
    return plugin->answer(opcode, index, value, ptr, opt);
}

intptr_t HostedPlugin::answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // A unique_lock, because the time request releases it before answering.
    std::unique_lock<std::mutex> guard(logLock_);
    switch (opcode) {
        case audioMasterVersion:
            ++log_.versionRequests;
            return 2400;
        case audioMasterCurrentId:
            return 0;
        case audioMasterAutomate:
            log_.automated.push_back({index, opt});
            return 1;
        case audioMasterIdle:
            ++log_.idleRequests;
            return 1;
        case audioMasterWantMidi:
            ++log_.wantEvents;
            return 1;
        case audioMasterGetTime:
            log_.timeRequests.push_back(static_cast<int32_t>(value));
            // The time answer touches no log state, so the lock is not held while it is built.
            guard.unlock();
            return answerTime(static_cast<int32_t>(value));
        case audioMasterIOChanged:
            return 1;
        case audioMasterSizeWindow:
            log_.sizeWindows.push_back({index, static_cast<int32_t>(value)});
            // The request is logged even when refused, so tests can see the asked-for size when
            // setResizesWindow(false) is in effect.
            return resizesWindow_ ? 1 : 0;
        case audioMasterGetSampleRate:
            // Truncated to an integer, e.g. 44100.0 gives 44100; a fractional rate loses its
            // fraction.
            return static_cast<intptr_t>(sampleRate_);
        case audioMasterGetBlockSize:
            return blockSize_;
        case audioMasterGetInputLatency:
        case audioMasterGetOutputLatency:
            return 0;
        case audioMasterGetCurrentProcessLevel:
            if (offline_) return kProcessLevelOffline;
            // Offline wins. Otherwise the level follows inProcess_, which runProcess sets only
            // around the plug-in's process call.
            return inProcess_.load() ? kProcessLevelRealtime : kProcessLevelUser;
        case audioMasterGetAutomationState:
            return 1;  // automation off
        case audioMasterGetVendorString:
            // strcpy relies on the plug-in's buffer holding the 11 bytes of this string and its
            // terminator.
            if (ptr) std::strcpy(static_cast<char*>(ptr), "vst-render");
            return ptr ? 1 : 0;
        case audioMasterGetProductString:
            if (ptr) std::strcpy(static_cast<char*>(ptr), "vst-render");
            return ptr ? 1 : 0;
        case audioMasterGetVendorVersion:
            return 1000;
        case audioMasterCanDo: {
            // A null query is neither logged nor matched.
            if (!ptr) return 0;
            std::string query(static_cast<const char*>(ptr));
            log_.canDoQueries.push_back(query);
            for (const char* capability : kHostCapabilities)
                if (query == capability) return 1;
            return 0;
        }
        case audioMasterGetLanguage:
            return 1;  // English
        case audioMasterUpdateDisplay:
            ++log_.updateDisplayRequests;
            return 1;
        case audioMasterBeginEdit:
            log_.beginEdits.push_back(index);
            return 1;
        case audioMasterEndEdit:
            log_.endEdits.push_back(index);
            return 1;
        case audioMasterOpenFileSelector:
        case audioMasterCloseFileSelector:
            ++log_.fileSelectorRequests;
            return 0;  // no file selector here: plug-ins fall back to their own
        default:
            // Counted, so tests can spot opcodes this host gives no answer to.
            ++log_.unknownOpcodes;
            return 0;
    }
}

intptr_t HostedPlugin::answerTime(int32_t) {
    // Answers 0, meaning no time information, when the transport is set that way.
    if (!transport_.provideTimeInfo) return 0;
    VstTimeInfo& t = timeInfo_;
    // Reset on each call so no field of an earlier answer lingers. The returned pointer aims at
    // this member, which the next time request overwrites.
    t = VstTimeInfo{};
    t.samplePos = transport_.samplePos;
    t.sampleRate = sampleRate_;
    // For example, samplePos 88200 at 44100 Hz is 2 s, and at 120 bpm ppqPos is 2 * 120 / 60 = 4
    // quarters.
    double seconds = transport_.samplePos / sampleRate_;
    t.nanoSeconds = seconds * 1e9;
    t.tempo = transport_.tempo;
    t.ppqPos = seconds * transport_.tempo / 60.0;
    t.timeSigNumerator = transport_.timeSigNumerator;
    t.timeSigDenominator = transport_.timeSigDenominator;
    // 4/4 gives 4 quarters per bar and 6/8 gives 3. So ppqPos 5 in 4/4 starts its bar at 4, and
    // ppqPos 5.5 in 6/8 starts its bar at floor(5.5 / 3) * 3 = 3.
    double quartersPerBar = 4.0 * transport_.timeSigNumerator / transport_.timeSigDenominator;
    t.barStartPos = std::floor(t.ppqPos / quartersPerBar) * quartersPerBar;
    t.flags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    if (transport_.playing) t.flags |= kVstTransportPlaying;
    // The filter mask is ignored: every answer carries all the fields flagged above.
    return reinterpret_cast<intptr_t>(&timeInfo_);
}

}  // namespace vst2
