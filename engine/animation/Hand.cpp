/*
 * Initialises and copies hand records and turns four values per finger into rotations of three
 * bones through SetBoneDoF.
 */
#include "engine/animation/Hand.h"

#include "engine/animation/MuscleSpace.h"

#include <algorithm>
#include <iterator>

namespace Orvex
{
void ConstructHand(Hand& hand)
{
    for (std::size_t i = 0; i < hand.m_HandBoneIndex.size(); ++i)
        hand.m_HandBoneIndex[i] = -1;
}

void ConstructHandPose(HandPose& pose)
{
    pose = HandPose();
}

void CopyFingerValues(const HandPose& source, HandPose& destination)
{
    std::copy(std::begin(source.m_DoFArray), std::end(source.m_DoFArray), destination.m_DoFArray);
}

void SetFingersFromMuscles(const Hand& hand, const Skeleton& humanSkeleton, const HandPose& handPose,
                           SkeletonPose& pose)
{
    for (int f = 0; f < 5; ++f)
    {
        // Values advance by four per finger but bones by three, since the proximal bone uses two
        // values: finger 2 reads values 8 to 11 and bone slots 6 to 8.
        const float* values = handPose.m_DoFArray + 4 * f;
        // Proximal: spread and "1 Stretched"; intermediate "2 Stretched"; distal "3 Stretched".
        const float4 dofs[3] = {
            {0.0f, values[1], values[0], 0.0f}, {0.0f, 0.0f, values[2], 0.0f}, {0.0f, 0.0f, values[3], 0.0f}};
        for (int p = 0; p < 3; ++p)
        {
            const std::int32_t node = hand.m_HandBoneIndex[3 * f + p];
            // A slot of -1 marks an absent bone; its value is dropped and the finger's other bones
            // are still set.
            if (node >= 0)
                SetBoneDoF(humanSkeleton, pose, dofs[p], node);
        }
    }
}

} // namespace Orvex
