// Names under which both LV2 editions are known to hosts. Hosts store these in
// their projects, so they never change once released: a new plug-in gets a new
// name, never a reused one.
#pragma once

namespace lv2bundle {

// All our LV2 names live under this one namespace.
#define LV2_SYNTHS_NAMESPACE "http://synths.invalid/lv2/"

inline constexpr const char* kNamespace = LV2_SYNTHS_NAMESPACE;

inline constexpr const char* kSynthAUri = LV2_SYNTHS_NAMESPACE "qv7";
inline constexpr const char* kSynthBUri = LV2_SYNTHS_NAMESPACE "velmo6";

// Their editors as X11 user interfaces.
inline constexpr const char* kSynthAUiUri = LV2_SYNTHS_NAMESPACE "qv7#ui";
inline constexpr const char* kSynthBUiUri = LV2_SYNTHS_NAMESPACE "velmo6#ui";

// The property each plug-in saves its state blob under.
inline constexpr const char* kSynthAStateKey = LV2_SYNTHS_NAMESPACE "qv7#state";
inline constexpr const char* kSynthBStateKey = LV2_SYNTHS_NAMESPACE "velmo6#state";

// The instance's tuning, as the texts of its Scala files (atom:String), saved
// beside the state blob only while a tuning other than the standard one plays.
inline constexpr const char* kTuningScaleKey = LV2_SYNTHS_NAMESPACE "tuning#scale";
inline constexpr const char* kTuningMappingKey = LV2_SYNTHS_NAMESPACE "tuning#keyboardMap";

// Bundle folder and binary names inside build/lv2/.
inline constexpr const char* kSynthABundle = "qv7.lv2";
inline constexpr const char* kSynthBBundle = "velmo6.lv2";
inline constexpr const char* kSynthABinary = "qv7.so";
inline constexpr const char* kSynthBBinary = "velmo6.so";

}  // namespace lv2bundle
