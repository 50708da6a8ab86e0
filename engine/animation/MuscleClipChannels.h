#pragma once

// The 134 channels of a muscle clip, by position: 7 motion, 7 root, 7 per
// goal (left foot, right foot, left hand, right hand), 52 muscles, 20 finger
// values per hand. Names, CRC-32 identifiers and the identifier table sorted
// by identifier, built once by InitializeMuscleClipChannels.

#include <cstdint>

namespace Orvex
{
constexpr int kMuscleClipChannelCount = 134;
constexpr int kChannelMotionFirst = 0;
constexpr int kChannelRootFirst = 7;
constexpr int kChannelGoalFirst = 14;
constexpr int kChannelMuscleFirst = 42;
constexpr int kChannelLeftFingerFirst = 94;
constexpr int kChannelRightFingerFirst = 114;

struct MuscleClipChannelId
{
    std::int32_t index;
    std::uint32_t id;
};

void InitializeMuscleClipChannels();
// Name and identifier of channel i (0-133).
const char* GetMuscleClipChannelName(int channel);
std::uint32_t GetMuscleClipChannelId(int channel);
// 134 pairs ascending by identifier.
const MuscleClipChannelId* GetMuscleClipChannelIdTable();
// Channel index of an identifier, or -1.
int FindMuscleClipChannel(std::uint32_t id);

} // namespace Orvex
