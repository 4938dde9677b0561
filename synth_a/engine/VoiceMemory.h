// Where the pool's voices keep their render state and comb lines. All 256
// voices' state and lines would be most of an instance's memory and most of
// its creation time, yet few of them ever play; so both live in zeroed pages
// that the system maps in only when first written, and a voice's share is set
// up the first time the voice plays. That happens on the audio thread and
// allocates nothing: it constructs the voice's record in its slot and points
// its comb at its lines.
#pragma once

#include "synth_a/engine/Voice.h"

namespace synth_a {

// The pool hands out its lowest free voice, so a first chord takes these: the
// pages of their records are mapped in at creation rather than in the first
// chord's process call (a few dozen pages; the other voices' stay unmapped
// until they play).
constexpr int kFirstChordVoices = 16;

struct VoiceMemory {
    VoiceRender* renders = nullptr;  // kVoiceCount slots, constructed when their voice first plays
    float* combLines = nullptr;      // per voice a left and a right line of combCapacity samples
    int combCapacity = 0;
};

// Off the audio thread (engine creation and destruction). create takes room
// for the comb lines at sampleRate.
void createVoiceMemory(VoiceMemory& memory, int sampleRate);
void freeVoiceMemory(VoiceMemory& memory);

// Off the audio thread, at a new sample rate: when the comb lines need more
// room, silent lines of the new size replace them in the voices that have
// played (lines only grow).
void growVoiceCombLines(VoiceMemory& memory, Voice (&voices)[kVoiceCount], int sampleRate);

// Audio thread, when a voice that has never played is taken from the free
// pool: gives it the render state of a new voice and its comb lines.
void prepareVoice(VoiceMemory& memory, Voice& voice, int index);

}  // namespace synth_a
