#pragma once

#include <atomic>
#include <cstdint>

#include "plugin/ChangeQueue.h"
#include "synth_b/core/ControlValueMailbox.h"
#include "synth_b/core/PluginChange.h"
#include "synth_b/framework/GravoObject.h"

namespace synth_b {

class CorvelControl;

// Incoming notes on their way from the threads that receive MIDI to the
// editor's thread, in order (KeyDown / KeyUp with the note number as value).
// A light that finds the queue full is dropped: the audio thread must not
// allocate.
using NoteLightQueue = plugin::ChangeQueue<PluginChange, 256>;

// What the core tells an editor, whichever editor is attached and whether or
// not one is: the newest value of every control (as the host sees it, 0..1),
// the notes that arrive, and that a program was loaded. Lives as long as the
// core, so an editor may come and go at any time; the editor only reads.
//
// A framework object of the core, connected once, while the core is built,
// to every control and message output of the control object (connecting
// later would change listener lists under the running process loop). Its
// callbacks run on whatever thread emits and only post.
class EditorFeed : public GravoObject {
public:
    EditorFeed(ObjectContext* ctx, CorvelControl& control);
    ~EditorFeed() override;

    const char* getTypeName() const override { return "CorvelEditorFeed"; }

    // Any thread: control `index` shows host value `hostValue`.
    void postValue(int32_t index, float hostValue) { values_.post(index, hostValue); }
    // Where the program load ran: every control may have changed.
    void programLoaded() { programLoaded_.store(true, std::memory_order_relaxed); }

    // Editor's thread.
    ControlValueMailbox& values() { return values_; }
    NoteLightQueue& notes() { return notes_; }
    // True once after each load.
    bool takeProgramLoaded() { return programLoaded_.exchange(false, std::memory_order_relaxed); }

private:
    static void onControlValue(GravoObject* owner, float value, int32_t index);
    static void onNote(GravoObject* owner, float value, int32_t tag);

    CorvelControl& control_;
    ControlValueMailbox values_;
    NoteLightQueue notes_;
    std::atomic<bool> programLoaded_{false};
};

}  // namespace synth_b
