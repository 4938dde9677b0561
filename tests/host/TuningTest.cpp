// Scala tunings through the built plug-ins. Each instance here finds its
// tuning where a user would put it, as the default in
// $XDG_CONFIG_HOME/<plug-in file stem>/, with the variable pointed at a
// scratch folder; pitches are measured on what the synths play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace hosttest {
namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 256;

const char* const kTwelveTone =
    "! the standard keyboard, written out\n12-TET\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n"
    "900.0\n1000.0\n1100.0\n2/1\n";
const char* const kWhiteKeysAt432 = "12\n0\n127\n60\n69\n432.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

std::string nineteenEqual() {
    std::string scale = "19-EDO\n19\n";
    for (int d = 1; d < 19; ++d) scale += std::to_string(d * 1200.0 / 19.0) + "\n";
    return scale + "2/1\n";
}

double cents(double frequency, double reference) { return 1200.0 * std::log2(frequency / reference); }

// Mean frequency from the first to the last rising zero crossing.
double meanFrequency(const std::vector<float>& x, size_t from) {
    double first = -1.0, last = -1.0;
    int cycles = -1;
    for (size_t i = from + 1; i < x.size(); ++i) {
        if (!(x[i - 1] < 0.f && x[i] >= 0.f)) continue;
        last = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
        if (first < 0.0) first = last;
        ++cycles;
    }
    return cycles > 1 ? kRate * cycles / (last - first) : 0.0;
}

// One instance of a synth started after its default tuning was written (no
// files: no default), with a plain, steady tone whose zero crossings give
// the pitch: synth A one sine, synth B its saw under a low cutoff.
class TunedInstance {
public:
    TunedInstance(Synth synth, const std::string& scale = "", const std::string& map = "") {
        const std::string stem = std::filesystem::path(pluginFileName(synth)).stem().string();
        const std::string config = folder_.file("config");
        std::filesystem::create_directories(config + "/" + stem);
        if (!scale.empty()) std::ofstream(config + "/" + stem + "/tuning.scl") << scale;
        if (!map.empty()) std::ofstream(config + "/" + stem + "/tuning.kbm") << map;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        const std::string saved = old ? old : "";
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        plugin_ = loadPlugin(copyPlugin(synth, folder_.path()));
        if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        plugin_->start(kRate, kBlock);
        if (synth == Synth::A) {
            plugin_->setParameter(plugin_->findParameter("O1:Wavef"), 1.f / 13.f);  // sine
        } else {
            plugin_->setParameter(25, 0.35f);  // "vcf_frq"
            for (int32_t index : {16, 26, 28, 30, 37}) plugin_->setParameter(index, 0.f);  // no LFO, resonance, env, key tracking, chorus
        }
    }

    // Plays the notes for seconds; left and right are appended.
    void play(const std::vector<int>& notes, double seconds) {
        plugin_->sendEvents(chordOn(notes));
        render(*plugin_, static_cast<int32_t>(seconds * kRate), kBlock, left, right);
    }
    void release(const std::vector<int>& notes, double seconds) {
        plugin_->sendEvents(chordOff(notes));
        render(*plugin_, static_cast<int32_t>(seconds * kRate), kBlock, left, right);
    }
    // The pitch of one key held for half a second, after a settling time.
    double keyFrequency(int note) {
        play({note}, 0.15);
        const size_t from = left.size();
        render(*plugin_, static_cast<int32_t>(0.5 * kRate), kBlock, left, right);
        return meanFrequency(left, from);
    }

    std::vector<float> left, right;

private:
    ScratchFolder folder_;
    std::unique_ptr<vst2::HostedPlugin> plugin_;
};

const char* name(Synth synth) { return synth == Synth::A ? "synth A" : "synth B"; }

// A twelve-tone scale plays every sample as the standard keyboard does, and so
// does a default that is not a tuning (it is left out, with a line on stderr).
TEST(Tuning, TwelveToneScaleAndBadDefaultRenderBitIdentical) {
    for (Synth synth : {Synth::A, Synth::B}) {
        SCOPED_TRACE(name(synth));
        TunedInstance plain(synth), twelve(synth, kTwelveTone), broken(synth, "broken\n2\n0/1\n");
        for (TunedInstance* p : {&plain, &twelve, &broken}) {
            p->play({36, 60, 64, 67, 71, 90}, 0.4);
            p->release({36, 60, 64, 67, 71, 90}, 0.3);
        }
        ASSERT_GT(peak(plain.left), 0.01f);
        EXPECT_EQ(twelve.left, plain.left);
        EXPECT_EQ(twelve.right, plain.right);
        EXPECT_EQ(broken.left, plain.left);
    }
}

TEST(Tuning, NineteenEqualKeysAreWithinATenthOfACent) {
    for (Synth synth : {Synth::A, Synth::B}) {
        SCOPED_TRACE(name(synth));
        const double root = TunedInstance(synth, nineteenEqual()).keyFrequency(60);
        for (int note : {41, 53, 61, 66, 72, 79}) {
            const double f = TunedInstance(synth, nineteenEqual()).keyFrequency(note);
            EXPECT_NEAR(cents(f, root), (note - 60) * 1200.0 / 19.0, 0.1) << "key " << note;
        }
    }
}

TEST(Tuning, KeyboardMapMovesTheReferenceTo432Hz) {
    const double expected = cents(432.0, 440.0);
    for (Synth synth : {Synth::A, Synth::B}) {
        SCOPED_TRACE(name(synth));
        const double standard = TunedInstance(synth).keyFrequency(69);
        const double tuned = TunedInstance(synth, kTwelveTone, kWhiteKeysAt432).keyFrequency(69);
        // Synth A's own A sits at 439.957 Hz; synth B's at 440 (an octave up
        // on its first program).
        EXPECT_NEAR(cents(tuned, standard), expected + (synth == Synth::A ? cents(440.0, 439.957) : 0.0), 0.1);
        if (synth == Synth::A) {
            EXPECT_NEAR(tuned, 432.0, 0.03);
        }
    }
}

TEST(Tuning, KeysTheMapLeavesOutAreSilent) {
    for (Synth synth : {Synth::A, Synth::B}) {
        SCOPED_TRACE(name(synth));
        TunedInstance p(synth, kTwelveTone, kWhiteKeysAt432);
        p.play({61, 66, 70}, 0.3);
        EXPECT_EQ(peak(p.left), 0.f);
        p.play({62}, 0.3);
        EXPECT_GT(peak(p.left), 0.001f);
    }
}

}  // namespace
}  // namespace hosttest
