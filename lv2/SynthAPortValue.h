// Synth A's control ports carry a parameter's real value (its range as the
// parameter table gives it, whole numbers for parameters read as integers);
// the engine and the bank hold the 0..1 norm. These two conversions are the
// only bridge between the two, used by the bundle generator for defaults and
// presets and by the plug-in when a host moves a port.
#pragma once

namespace lv2bundle {

// The norm a port value stores: the engine's set-from-real rule.
float synthANormFromPortValue(int parameter, float portValue);

// The port value that shows a stored norm. For parameters read as real values
// it is the float nearest the real value whose norm is exactly `norm`, so that
// a preset or default written from a program gives back that program's norms
// bit for bit; for integer parameters it is the integer the engine reads.
float synthAPortValueFromNorm(int parameter, float norm);

}  // namespace lv2bundle
