/*
 * Maps once, at construction, every URI the event reader compares against, and decodes the two
 * non-MIDI payloads that read() acts on. A tempo comes only from a time:Position object carrying a
 * beatsPerMinute property. numberOf turns that property into a double from any of four atom number
 * types.
 */
#include "EventInput.h"

#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <cmath>
#include <cstring>

namespace lv2bundle {

// Mapping here keeps read() on the audio thread down to integer comparisons, with no calls into
// the host's map.
EventInput::EventInput(const LV2_URID_Map& map)
    : midiEvent_(map.map(map.handle, LV2_MIDI__MidiEvent)),
      object_(map.map(map.handle, LV2_ATOM__Object)),
      blank_(map.map(map.handle, LV2_ATOM__Blank)),
      position_(map.map(map.handle, LV2_TIME__Position)),
      beatsPerMinute_(map.map(map.handle, LV2_TIME__beatsPerMinute)),
      atomFloat_(map.map(map.handle, LV2_ATOM__Float)),
      atomDouble_(map.map(map.handle, LV2_ATOM__Double)),
      atomInt_(map.map(map.handle, LV2_ATOM__Int)),
      atomLong_(map.map(map.handle, LV2_ATOM__Long)) {}

bool EventInput::tempoOf(const LV2_Atom& atom, double& bpm) const {
    // Both atom:Object and atom:Blank carry the object body, and an atom too small to hold its id
    // and otype is refused before the cast reads them.
    if ((atom.type != object_ && atom.type != blank_) || atom.size < sizeof(LV2_Atom_Object_Body)) return false;
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&atom);
    if (object->body.otype != position_) return false;
    const LV2_Atom* tempo = nullptr;
    // lv2_atom_object_get leaves tempo null when the property is absent; the isfinite check then
    // keeps NaN and infinite tempos from reaching onTempo.
    lv2_atom_object_get(object, beatsPerMinute_, &tempo, 0);
    return tempo && numberOf(*tempo, bpm) && std::isfinite(bpm);
}

bool EventInput::numberOf(const LV2_Atom& atom, double& value) const {
    const void* body = LV2_ATOM_BODY_CONST(&atom);
    // Each branch checks the body is large enough before copying it out with memcpy, so no
    // unaligned or type-punned read happens; an atom:Int of 120 gives 120.0.
    if (atom.type == atomFloat_ && atom.size >= sizeof(float)) {
        float v;
        std::memcpy(&v, body, sizeof v);
        value = v;
    } else if (atom.type == atomDouble_ && atom.size >= sizeof(double)) {
        std::memcpy(&value, body, sizeof value);
    } else if (atom.type == atomInt_ && atom.size >= sizeof(int32_t)) {
        int32_t v;
        std::memcpy(&v, body, sizeof v);
        value = v;
    } else if (atom.type == atomLong_ && atom.size >= sizeof(int64_t)) {
        int64_t v;
        std::memcpy(&v, body, sizeof v);
        value = static_cast<double>(v);
    } else {
        return false;
    }
    return true;
}

}  // namespace lv2bundle
