// The artwork generator's two painters; each writes <id>.bmp files into dir.
#pragma once

#include <string>

bool drawSynthAArtwork(const std::string& dir);
bool drawSynthBArtwork(const std::string& dir);
