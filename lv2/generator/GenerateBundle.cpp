// lv2-bundle-files: writes the Turtle files of one LV2 bundle at build time.
//
//   lv2-bundle-files qv7 FOLDER BANK.qv7ps
//   lv2-bundle-files velmo6 FOLDER
#include <cstdio>
#include <string>

#include "SynthADescription.h"
#include "SynthBDescription.h"
#include "TurtleWriter.h"

int main(int argc, char** argv) {
    using namespace lv2bundle;
    const std::string synth = argc > 1 ? argv[1] : "";
    BundleDescription bundle;
    std::string error;
    if (synth == "qv7" && argc == 4) {
        if (!describeSynthA(argv[3], bundle, error)) {
            std::fprintf(stderr, "lv2-bundle-files: %s\n", error.c_str());
            return 1;
        }
    } else if (synth == "velmo6" && argc == 3) {
        describeSynthB(bundle);
    } else {
        std::fprintf(stderr, "usage: lv2-bundle-files qv7 FOLDER BANK.qv7ps | velmo6 FOLDER\n");
        return 2;
    }
    if (!writeBundleFiles(bundle, argv[2])) {
        std::fprintf(stderr, "lv2-bundle-files: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
