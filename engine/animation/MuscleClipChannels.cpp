/*
 * Composes the channel names in static buffers, derives an identifier from each, and sorts index
 * and identifier pairs for binary search. InitializeMuscleClipChannels must run before the
 * lookups, which only read the finished tables. Names and identifiers stay in channel order; only
 * the pair table is reordered.
 */
#include "engine/animation/MuscleClipChannels.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/AvatarConstant.h"
#include "engine/animation/HumanTraits.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr std::size_t kNameCapacity = 128;

char g_Names[kMuscleClipChannelCount][kNameCapacity];
std::uint32_t g_Ids[kMuscleClipChannelCount];
MuscleClipChannelId g_Table[kMuscleClipChannelCount];

// Longer results are cut; the last character is always the terminator.
void Store(int channel, const char* first, const char* second = "", const char* third = "", const char* fourth = "")
{
    char* name = g_Names[channel];
    name[0] = '\0';
    for (const char* part : {first, second, third, fourth})
    {
        // strncat adds a terminator beyond its count, hence the 1 held back. With
        // "LeftHand.Thumb." stored, 128 - 1 - 15 = 112 characters remain.
        std::strncat(name, part, kNameCapacity - 1 - std::strlen(name));
        name[kNameCapacity - 1] = '\0';
    }
}
} // namespace

void InitializeMuscleClipChannels()
{
    static const char* const kLiterals[14] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y",
                                              "MotionQ.z", "MotionQ.w", "RootT.x",   "RootT.y",   "RootT.z",
                                              "RootQ.x",   "RootQ.y",   "RootQ.z",   "RootQ.w"};
    for (int i = 0; i < 14; ++i)
        Store(i, kLiterals[i]);

    // Same order as HumanGoalIndex, so goal g owns the seven channels from 14 + 7 * g.
    // "LeftHandQ.w" is 14 + 14 + 3 + 3 = 34.
    static const int kGoalBones[4] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
    for (int g = 0; g < 4; ++g)
    {
        const char* bone = HumanBoneName(kGoalBones[g]);
        const int first = kChannelGoalFirst + 7 * g;
        static const char* const kT[3] = {".x", ".y", ".z"};
        static const char* const kQ[4] = {".x", ".y", ".z", ".w"};
        for (int k = 0; k < 3; ++k)
            Store(first + k, bone, "T", kT[k]);
        for (int k = 0; k < 4; ++k)
            Store(first + 3 + k, bone, "Q", kQ[k]);
    }

    for (int i = 0; i < 52; ++i)
        Store(kChannelMuscleFirst + i, MuscleName(i));

    // Channels from 42 on follow the order of HumanMuscleNameList, though finger names are spelled
    // differently: "RightHand.Index.Spread" is 114 + 4 + 1 = 119, which is 42 + 77.
    for (int f = 0; f < 5; ++f)
        for (int m = 0; m < 4; ++m)
        {
            Store(kChannelLeftFingerFirst + 4 * f + m, "LeftHand.", FingerName(f), ".", FingerMuscleName(m));
            Store(kChannelRightFingerFirst + 4 * f + m, "RightHand.", FingerName(f), ".", FingerMuscleName(m));
        }

    // Runs after all names are stored, since the identifier comes from the text; changing a name
    // changes the identifier that finds it.
    for (int j = 0; j < kMuscleClipChannelCount; ++j)
    {
        g_Ids[j] = ComputeAnimationId(g_Names[j]);
        g_Table[j] = {j, g_Ids[j]};
    }
    // FindMuscleClipChannel depends on this ascending order.
    std::sort(std::begin(g_Table), std::end(g_Table),
              [](const MuscleClipChannelId& a, const MuscleClipChannelId& b) { return a.id < b.id; });
}

const char* GetMuscleClipChannelName(int channel)
{
    return g_Names[channel];
}

std::uint32_t GetMuscleClipChannelId(int channel)
{
    return g_Ids[channel];
}

const MuscleClipChannelId* GetMuscleClipChannelIdTable()
{
    return g_Table;
}

int FindMuscleClipChannel(std::uint32_t id)
{
    const MuscleClipChannelId* end = g_Table + kMuscleClipChannelCount;
    const MuscleClipChannelId* it =
        std::lower_bound(static_cast<const MuscleClipChannelId*>(g_Table), end, id,
                         [](const MuscleClipChannelId& e, std::uint32_t v) { return e.id < v; });
    // lower_bound yields the first entry not below id, which may be the end or a larger
    // identifier, so both are checked.
    return it != end && it->id == id ? it->index : -1;
}

} // namespace Orvex
