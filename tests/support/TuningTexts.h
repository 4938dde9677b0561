// Tunings the tests load: a twelve-note scale of 100-cent steps (the standard
// keyboard) and a keyboard map that leaves the black keys out.
#pragma once

namespace testsupport {

inline const char* const kTwelveTone =
    "12\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";
inline const char* const kBlackKeysSilent = "12\n0\n127\n60\n69\n440.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

}  // namespace testsupport
