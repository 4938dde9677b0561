// The readable source of a synth A bank: one record per program, with its name
// and only the parameters that differ from the built-in defaults, by parameter
// name and real value:
//
//     program "PD Slow Glass" {
//       "UniS_Cnt" = 5;
//       "O1:Wavef" = 8;  # wavetable 3
//     }
//
// Values go through the same set-from-real rule as the plug-in's program loader.
// A value outside the parameter's range is an error rather than silently
// limited, so that a typo (or a cutoff written in Hz) cannot slip through.
// "norm X" gives a stored value directly; the writer uses it only for values no
// real value reaches (host writes outside 0..1, odd knob positions).
//
// The writer's output is canonical: reading it back and writing again gives the
// same text, and a bank written by the editor's "store all" turns into text that
// builds the same bank again.
#pragma once

#include <string>
#include <vector>

#include "synth_a/files/BankFile.h"

namespace synth_a::sounds {

// Programs missing from a source keep the built-in default of their slot.
using BankPrograms = std::vector<BankRecord>;  // always kBankProgramCount entries

BankPrograms defaultPrograms();

// Parses text (named sourceName in messages) into programs, in order from slot
// 0. False with "source:line: problem" in error on the first mistake.
bool readSoundText(const std::string& text, const std::string& sourceName, BankPrograms& programs,
                   std::string& error);

// Every program of the bank, in slot order, in canonical form.
std::string writeSoundText(const BankPrograms& programs);

// The key a parameter is written under: its name when the name is unique;
// pan-selector aliases for the names the oscillator blocks repeat ("O1:PLFO" at
// index 38 is written "O1:PanLFO"); "#INDEX" for the unnamed one.
std::string parameterKey(int index);
int parameterIndexForKey(const std::string& key);  // -1 when unknown; "#N" is accepted for any N

}  // namespace synth_a::sounds
