// Reads the event input of a run: MIDI messages and the host's time position
// (its tempo), each with its frame in the block, in the order the host put
// them. Both shells use it; it maps its URIs once, at instantiation.
//
// Audio thread: reading allocates nothing and takes no lock.
#pragma once

#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>
#include <lv2/urid/urid.h>

#include <cstdint>

namespace lv2bundle {

class EventInput {
public:
    explicit EventInput(const LV2_URID_Map& map);

    // Calls onMidi(frame, bytes, size) for every MIDI message and
    // onTempo(frame, beatsPerMinute) for every time position that carries a
    // tempo. Frames are clamped to 0..frames-1 of the coming run; a null
    // sequence (port not connected) has no events.
    template <typename OnMidi, typename OnTempo>
    void read(const LV2_Atom_Sequence* sequence, uint32_t frames, OnMidi&& onMidi, OnTempo&& onTempo) const {
        if (!sequence || frames == 0) return;
        LV2_ATOM_SEQUENCE_FOREACH (sequence, event) {
            const uint32_t frame = clampFrame(event->time.frames, frames);
            if (event->body.type == midiEvent_) {
                onMidi(frame, reinterpret_cast<const uint8_t*>(LV2_ATOM_BODY_CONST(&event->body)), event->body.size);
            } else if (double bpm; tempoOf(event->body, bpm)) {
                onTempo(frame, bpm);
            }
        }
    }

private:
    static uint32_t clampFrame(int64_t frame, uint32_t frames) {
        if (frame < 0) return 0;
        return frame >= frames ? frames - 1 : static_cast<uint32_t>(frame);
    }
    // True when the atom is a time:Position object with a tempo.
    bool tempoOf(const LV2_Atom& atom, double& bpm) const;
    bool numberOf(const LV2_Atom& atom, double& value) const;

    LV2_URID midiEvent_, object_, blank_, position_, beatsPerMinute_;
    LV2_URID atomFloat_, atomDouble_, atomInt_, atomLong_;
};

}  // namespace lv2bundle
