// Plays a recorded song through synth A's engine: song channel k sounds with
// the settings of recorded instance k, each note at its recorded time (20 ms
// ticks), and all channels are mixed into one stereo signal, handed out in
// short chunks so that a long song needs no more memory than a short one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth_a/files/SongFile.h"

namespace qv7play {

struct PlayOptions {
    int sampleRate = 44100;
    double maxTailSeconds = 10.0;       // rendering after the last event stops here at the latest
    double silenceToStopSeconds = 0.5;  // or once the tail has been silent this long
    double maxSongSeconds = 6 * 3600.0;  // a longer song is taken for a damaged file
};

// Receives each rendered chunk; false stops the rendering (a failed write).
using ChunkSink = std::function<bool(const float* left, const float* right, int frames)>;

// False with error set when the song cannot be played as it is (settings
// missing for a channel, absurd length) or when the sink gave up.
bool playSong(const synth_a::Song& song, const std::vector<synth_a::InstanceSettings>& settings,
              const PlayOptions& options, const ChunkSink& sink, std::string& error);

}  // namespace qv7play
