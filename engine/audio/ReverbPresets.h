#pragma once

// The 27 standard reverb environments, indexed by a preset number 0 to 26;
// 27 (or anything outside 0-26) means a component's own values.

#include "platform/audio/KitTypes.h"

namespace Orvex
{
constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

bool IsReverbPreset(int preset);
// The record of a preset (0 to 26).
const platform::audio::ReverbProperties& GetReverbPreset(int preset);

} // namespace Orvex
