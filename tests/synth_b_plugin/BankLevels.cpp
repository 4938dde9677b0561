// Prints the standard-phrase figures of every factory program, one line each:
//   build/tests/synth_b_plugin/synth_b_bank_levels [FIRST [LAST]]
// (PLUGIN_DIR names the folder of VSTVELMO6.so, default build/plugins).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CorvelHost.h"
#include "PhraseMeasurement.h"

int main(int argc, char** argv) {
    using namespace synth_b::test;
    const int first = argc > 1 ? std::atoi(argv[1]) : 0;
    const int last = argc > 2 ? std::atoi(argv[2]) : 124;
    auto names = loadCorvel();
    if (!names) return 1;
    std::printf("%3s  %-26s %8s %8s %8s %9s %8s\n", "#", "name", "peak", "heldRMS", "loud127", "centroid", "silent");
    for (int p = first; p <= last; ++p) {
        const PhraseFigures f = measurePhrase(p);
        std::printf("%3d  %-26s %8.1f %8.1f %8.1f %9.0f %8.2f%s\n", p, names->programName(p).c_str(),
                    toDecibels(f.peak), toDecibels(f.heldRms), toDecibels(f.loudPeak), f.centroidHz,
                    f.silentAfter, f.finite ? "" : "  NOT FINITE");
    }
    return 0;
}
