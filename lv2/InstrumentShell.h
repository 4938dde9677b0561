// What an LV2 shell over an instrument core does the same for both synths:
// ports, the run loop (control ports the host moved, MIDI and tempo from the
// event input, rendering) and the state property. A synth's shell derives
// from it and translates the few calls below into its core's.
//
// Threads, as LV2 defines them: run on the audio thread; instantiate,
// activate, deactivate, restore and cleanup never beside run; save on a host
// thread, possibly while run goes on.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlPortWatch.h"
#include "EventInput.h"
#include "PortLayout.h"
#include "tuning/KeyboardTuning.h"

namespace lv2bundle {

// The host's urid:map, or null when it offers none.
const LV2_URID_Map* findUridMap(const LV2_Feature* const* features);

// The user's folder of the plug-in binary this is linked into
// ($XDG_CONFIG_HOME/<binary file stem>, see os/UserConfigFolder.h), where a
// new instance finds the default tuning; a project's state restored later
// brings its own tuning (or the standard keyboard) instead.
std::string userConfigFolderOfThisBinary();

class InstrumentShell {
public:
    // How MIDI reaches the core: at its own frame (the run is rendered in
    // pieces between the events), or every message before the run's audio
    // (for a core that starts messages on a block grid of its own anyway).
    enum class MidiTiming { AtItsFrame, AtRunStart };

    // initialPortValues: what the core holds, as port values, per control.
    // stateKey: the URI the core's state blob is saved under.
    InstrumentShell(const LV2_URID_Map& map, uint32_t controlCount, std::vector<float> initialPortValues,
                    const char* stateKey, MidiTiming timing);
    virtual ~InstrumentShell() = default;
    InstrumentShell(const InstrumentShell&) = delete;
    InstrumentShell& operator=(const InstrumentShell&) = delete;

    void connectPort(uint32_t port, void* data);
    void run(uint32_t frames);
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

protected:
    // Audio thread.
    virtual void applyPort(uint32_t control, float value) = 0;
    virtual void midiMessage(const uint8_t (&message)[3], uint32_t frame) = 0;
    virtual void hostTempo(double beatsPerMinute) = 0;
    virtual void render(float* left, float* right, uint32_t frames) = 0;
    // Host threads.
    virtual std::vector<uint8_t> saveState() = 0;
    virtual bool restoreState(const uint8_t* data, std::size_t size) = 0;
    virtual tuning::TuningTexts tuningTexts() = 0;  // both empty: the standard keyboard
    virtual bool setTuning(const tuning::TuningTexts& texts, std::string& error) = 0;
    virtual void clearTuning() = 0;

private:
    void deliverMidi(const uint8_t* bytes, uint32_t size, uint32_t frame);
    void renderUpTo(uint32_t frame);
    LV2_State_Status saveTuning(LV2_State_Store_Function store, LV2_State_Handle handle);
    void restoreTuning(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);
    std::string retrieveText(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, LV2_URID key) const;

    PortLayout layout_;
    MidiTiming timing_;
    EventInput events_;
    ControlPortWatch controls_;
    const LV2_Atom_Sequence* eventPort_ = nullptr;
    float* left_ = nullptr;
    float* right_ = nullptr;
    uint32_t rendered_ = 0;  // frames of the current run already rendered
    bool portsRestored_ = false;  // a state was restored since the last run
    LV2_URID stateKey_;
    LV2_URID chunkType_;
    LV2_URID stringType_;
    LV2_URID tuningScaleKey_;
    LV2_URID tuningMappingKey_;
};

}  // namespace lv2bundle
