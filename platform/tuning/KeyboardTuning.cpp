/*
 * Turns a scale and an optional keyboard map into one TunedKey per MIDI key, each being a standard
 * key of the synth's keyboard and a ratio to it. readTuning parses both texts and tags any error
 * with the file it came from. tuneKeyboard then places each key by cents, counted either from key
 * 60 or from the map's reference note. Finally it silences every key whose resulting frequency
 * falls outside the audible range.
 */
#include "tuning/KeyboardTuning.h"

#include <cmath>
#include <optional>

namespace tuning {
namespace {

constexpr int kScaleRootKey = 60;  // the 1/1 without a keyboard map
constexpr int kStandardA = 69;

// Division that rounds toward minus infinity, so keys below the middle note fall in earlier
// patterns: floorDivide(-1, 12) = (-1 - 11) / 12 = -1, and floorDivide(13, 12) = 1.
int floorDivide(int a, int b) { return (a - ((a % b) + b) % b) / b; }

// Cents of the key above the map's middle note, ignoring the first/last
// range; empty when the key's entry is "x".
std::optional<double> mappedCents(const Scale& scale, const KeyboardMapping& m, int key) {
    const int offset = key - m.middleNote;
    // A linear map uses the key's distance from the middle note as the degree and never looks at
    // the entries.
    if (m.mapSize == 0) return scale.degreeCents(offset);
    const int pattern = floorDivide(offset, m.mapSize);
    // Example: map size 12, middle note 60, key 47 gives offset -13, pattern -2 and entry -13 + 24
    // = 11; that entry's degree is then lowered by two octave degrees' worth of cents.
    const int degree = m.degrees[static_cast<size_t>(offset - pattern * m.mapSize)];
    if (degree == kUnmappedKey) return std::nullopt;
    // An octave degree of 0 spans the scale's own period, which is degree n.
    const int octaveDegree = m.octaveDegree == 0 ? scale.size() : m.octaveDegree;
    return pattern * scale.degreeCents(octaveDegree) + scale.degreeCents(degree);
}

bool audible(const TunedKey& key, const StandardKeyboard& keyboard) {
    // Converted back to hertz so that the range check does not depend on the synth's units.
    const double hz = key.ratio * keyboard.frequencies[key.standardKey] / keyboard.unitsPerHertz;
    return std::isfinite(hz) && hz >= kLowestKeyHz && hz <= kHighestKeyHz;
}

int clampKey(double key) { return key < 0.0 ? 0 : (key > kKeyCount - 1 ? kKeyCount - 1 : static_cast<int>(key)); }

// A frequency in the keyboard's units, against its nearest standard key.
TunedKey nearestStandard(double units, const StandardKeyboard& keyboard) {
    const double semitones = 12.0 * std::log2(units / keyboard.frequencies[kStandardA]);
    // A non-finite interval, as from zero units, falls back to key 69; the ratio carries whatever
    // remains between the frequency and the chosen key.
    const int key = clampKey(kStandardA + std::nearbyint(std::isfinite(semitones) ? semitones : 0.0));
    return {true, key, units / keyboard.frequencies[key]};
}

// No keyboard map: cents above key 60 split into whole semitones, which
// pick the standard key, and the rest, which becomes the ratio.
TunedKey fromRootCents(double cents, const StandardKeyboard& keyboard) {
    // Example: 701.955 cents rounds to 7 semitones, which is key 67, with a ratio of
    // 2^(1.955/1200), about 1.0011.
    const double semitones = std::nearbyint(cents / 100.0);
    const double key = kScaleRootKey + semitones;
    if (key >= 0.0 && key <= kKeyCount - 1)
        return {true, static_cast<int>(key), std::exp2((cents - 100.0 * semitones) / 1200.0)};
    // When the rounded key would lie beyond 0..127, the pitch goes through its frequency to the
    // nearest standard key, which is clamped into range, and the rest of the interval goes into
    // the ratio.
    return nearestStandard(keyboard.frequencies[kScaleRootKey] * std::exp2(cents / 1200.0), keyboard);
}

}  // namespace

KeyboardTuning standardTuning() {
    KeyboardTuning keys;
    for (int k = 0; k < kKeyCount; ++k) keys[static_cast<size_t>(k)] = {true, k, 1.0};
    return keys;
}

Reading<KeyboardTuning> tuneKeyboard(const Scale& scale, const KeyboardMapping* mapping,
                                     const StandardKeyboard& keyboard) {
    KeyboardTuning keys;
    if (!mapping) {
        for (int k = 0; k < kKeyCount; ++k)
            keys[static_cast<size_t>(k)] = fromRootCents(scale.degreeCents(k - kScaleRootKey), keyboard);
    } else {
        // Every key is placed relative to the reference note's cents, so that note needs a degree
        // even when it lies outside the first/last range.
        const std::optional<double> reference = mappedCents(scale, *mapping, mapping->referenceNote);
        if (!reference)
            return {{}, {0, "the reference note " + std::to_string(mapping->referenceNote) + " has no scale degree"}};
        const double referenceUnits = mapping->referenceFrequency * keyboard.unitsPerHertz;
        for (int k = 0; k < kKeyCount; ++k) {
            TunedKey& key = keys[static_cast<size_t>(k)];
            const std::optional<double> cents = mappedCents(scale, *mapping, k);
            // Keys that are switched off keep the default standard key 0 and ratio 1; only plays
            // tells them apart.
            if (!cents || k < mapping->firstNote || k > mapping->lastNote) {
                key.plays = false;
                continue;
            }
            key = nearestStandard(referenceUnits * std::exp2((*cents - *reference) / 1200.0), keyboard);
        }
    }
    // Applies to both branches, so a pitch that cannot be heard is silenced even without a
    // keyboard map.
    for (TunedKey& key : keys)
        if (key.plays && !audible(key, keyboard)) key.plays = false;
    return {keys, {}};
}

Reading<KeyboardTuning> readTuning(const TuningTexts& texts, const StandardKeyboard& keyboard) {
    Reading<Scale> scale = readScale(texts.scale);
    if (!scale) {
        scale.error.source = "scale";
        return {{}, scale.error};
    }
    std::optional<KeyboardMapping> mapping;
    // A mapping text that holds only spaces and tabs counts as no keyboard map.
    if (!trimmed(texts.mapping).empty()) {
        Reading<KeyboardMapping> read = readKeyboardMapping(texts.mapping);
        if (!read) {
            read.error.source = "keyboard map";
            return {{}, read.error};
        }
        mapping = std::move(read.value);
    }
    Reading<KeyboardTuning> keys = tuneKeyboard(*scale.value, mapping ? &*mapping : nullptr, keyboard);
    // tuneKeyboard fails only when the reference note has no degree, and that note comes from the
    // map.
    if (!keys) keys.error.source = "keyboard map";
    return keys;
}

}  // namespace tuning
