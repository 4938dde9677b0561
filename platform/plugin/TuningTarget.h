// What an editor may do with the tuning of the instance it shows, whatever
// the synth: play the texts of a Scala scale (and keyboard map) the user
// chose, or go back to the standard keyboard. Each synth's core is one; the
// GUI kit offers both in its background menu through this alone.
#pragma once

#include <string>

namespace tuning {
struct TuningTexts;
}

namespace plugin {

class TuningTarget {
public:
    virtual ~TuningTarget() = default;

    // Editor or host thread: the new tuning is played from the audio thread's
    // next block. False when the texts are not a tuning: the current one stays
    // and error says why ("scale, line 3: ...").
    virtual bool setTuning(const tuning::TuningTexts& texts, std::string& error) = 0;
    // Back to the standard keyboard, likewise from the next block.
    virtual void clearTuning() = 0;
};

}  // namespace plugin
