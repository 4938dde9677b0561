// Golden renders: a few hundred samples of busy sounds, stored as text and
// compared within a small tolerance, prove that a speed-up changed nothing
// audible. With UPDATE_GOLDEN set the file is rewritten instead and the test
// skipped; do that only on purpose, after checking that the change of sound
// is meant.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace golden {

inline void expectMatchesStored(const std::vector<float>& samples, const std::string& file) {
    ASSERT_FALSE(samples.empty());
    if (std::getenv("UPDATE_GOLDEN")) {
        std::ofstream out(file);
        out.precision(9);
        for (float v : samples) out << v << '\n';
        GTEST_SKIP() << "golden file rewritten: " << file;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "missing " << file;
    std::vector<float> expected;
    for (float v; in >> v;) expected.push_back(v);
    ASSERT_EQ(expected.size(), samples.size());
    float loudest = 0.f;
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_NEAR(samples[i], expected[i], 1e-4f) << "sample " << i;
        loudest = std::max(loudest, std::fabs(samples[i]));
    }
    EXPECT_GT(loudest, 0.01f);  // the golden sounds are audible
}

}  // namespace golden
