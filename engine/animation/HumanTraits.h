#pragma once

// Names of the human traits: body bones, muscles, fingers, phalanges and
// finger values, and the full 92 muscle and 54 bone name lists built from
// them. The names are data and are returned verbatim.

#include <string>
#include <vector>

namespace Orvex
{
const char* HumanBoneName(int bone);     // 0-23
const char* MuscleName(int muscle);      // 0-51
const char* FingerName(int finger);      // 0-4
const char* PhalangeName(int phalange);  // 0-2
const char* FingerMuscleName(int value); // 0-3

// 52 body muscles, then 20 left and 20 right finger muscles ("Left Thumb 1 Stretched").
const std::vector<std::string>& HumanMuscleNameList();
// 24 body bones, then 15 left and 15 right finger bones ("Left Thumb Proximal").
const std::vector<std::string>& HumanBoneNameList();

// Built by the module's start, freed by its shutdown.
void InitializeHumanTraitNameLists();
void CleanupHumanTraitNameLists();

} // namespace Orvex
