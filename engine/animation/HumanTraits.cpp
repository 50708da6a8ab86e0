/*
 * Holds the trait names in fixed tables and expands them on request into two heap-allocated lists
 * that also cover the fingers. The single-name functions read the tables directly and work at any
 * time, while the list functions return empty lists until InitializeHumanTraitNameLists has run
 * and again after CleanupHumanTraitNameLists. Table order is the index order used elsewhere, so
 * reordering an entry changes what an index means.
 */
#include "engine/animation/HumanTraits.h"

namespace Orvex
{
namespace
{
// Position is the human bone index: the goal channel names are looked up here with constants such
// as kLeftFoot.
const char* const kBoneNames[] = {"Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
                                  "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
                                  "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
                                  "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",    "LeftToes",
                                  "RightToes",    "LeftEye",       "RightEye",      "Jaw"};

// Position is the index into HumanPose::m_DoFArray and the number stored in kBoneMuscles. Entry
// 39, "Left Forearm Stretch", is the z value of the left lower arm there.
const char* const kMuscleNames[] = {"Spine Front-Back",
                                    "Spine Left-Right",
                                    "Spine Twist Left-Right",
                                    "Chest Front-Back",
                                    "Chest Left-Right",
                                    "Chest Twist Left-Right",
                                    "Neck Nod Down-Up",
                                    "Neck Tilt Left-Right",
                                    "Neck Turn Left-Right",
                                    "Head Nod Down-Up",
                                    "Head Tilt Left-Right",
                                    "Head Turn Left-Right",
                                    "Left Eye Down-Up",
                                    "Left Eye In-Out",
                                    "Right Eye Down-Up",
                                    "Right Eye In-Out",
                                    "Jaw Close",
                                    "Jaw Left-Right",
                                    "Left Upper Leg Front-Back",
                                    "Left Upper Leg In-Out",
                                    "Left Upper Leg Twist In-Out",
                                    "Left Lower Leg Stretch",
                                    "Left Lower Leg Twist In-Out",
                                    "Left Foot Up-Down",
                                    "Left Foot Twist In-Out",
                                    "Left Toes Up-Down",
                                    "Right Upper Leg Front-Back",
                                    "Right Upper Leg In-Out",
                                    "Right Upper Leg Twist In-Out",
                                    "Right Lower Leg Stretch",
                                    "Right Lower Leg Twist In-Out",
                                    "Right Foot Up-Down",
                                    "Right Foot Twist In-Out",
                                    "Right Toes Up-Down",
                                    "Left Shoulder Down-Up",
                                    "Left Shoulder Front-Back",
                                    "Left Arm Down-Up",
                                    "Left Arm Front-Back",
                                    "Left Arm Twist In-Out",
                                    "Left Forearm Stretch",
                                    "Left Forearm Twist In-Out",
                                    "Left Hand Down-Up",
                                    "Left Hand In-Out",
                                    "Right Shoulder Down-Up",
                                    "Right Shoulder Front-Back",
                                    "Right Arm Down-Up",
                                    "Right Arm Front-Back",
                                    "Right Arm Twist In-Out",
                                    "Right Forearm Stretch",
                                    "Right Forearm Twist In-Out",
                                    "Right Hand Down-Up",
                                    "Right Hand In-Out"};

const char* const kFingerNames[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[] = {"Proximal", "Intermediate", "Distal"};
// The same order as the four values per finger in HandPose, so finger f and value m meet at 4 * f
// + m.
const char* const kFingerMuscleNames[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

// Both lists are owned here and are null outside the span between initialization and cleanup.
std::vector<std::string>* g_MuscleNames = nullptr;
std::vector<std::string>* g_BoneNames = nullptr;
} // namespace

// Returns a string literal, valid for the whole run and independent of the lists below. The index
// goes straight into the table, so it must be in range; the same holds for the four functions that
// follow.
const char* HumanBoneName(int bone)
{
    return kBoneNames[bone];
}
const char* MuscleName(int muscle)
{
    return kMuscleNames[muscle];
}
const char* FingerName(int finger)
{
    return kFingerNames[finger];
}
const char* PhalangeName(int phalange)
{
    return kPhalangeNames[phalange];
}
const char* FingerMuscleName(int value)
{
    return kFingerMuscleNames[value];
}

// Starts with a cleanup, so a repeated call frees the earlier lists instead of leaking them.
// References handed out before that call then dangle.
void InitializeHumanTraitNameLists()
{
    CleanupHumanTraitNameLists();
    g_MuscleNames = new std::vector<std::string>(std::begin(kMuscleNames), std::end(kMuscleNames));
    g_BoneNames = new std::vector<std::string>(std::begin(kBoneNames), std::end(kBoneNames));
    // Side is the outer loop, so all left fingers come before the right ones. "Right Index Spread"
    // lands at 52 + 20 + 4 * 1 + 1 = 77, and the list ends with 52 + 2 * 5 * 4 = 92 names.
    for (const char* side : {"Left ", "Right "})
        for (const char* finger : kFingerNames)
        {
            for (const char* value : kFingerMuscleNames)
                g_MuscleNames->push_back(std::string(side) + finger + " " + value);
            // Three bones per finger: "Right Little Distal" is 24 + 15 + 3 * 4 + 2 = 53, the last
            // of 54.
            for (const char* phalange : kPhalangeNames)
                g_BoneNames->push_back(std::string(side) + finger + " " + phalange);
        }
}

// Can be called before initialization or twice, since deleting null does nothing and both pointers
// are reset. The reset also makes the list functions fall back to their empty list.
void CleanupHumanTraitNameLists()
{
    delete g_MuscleNames;
    delete g_BoneNames;
    g_MuscleNames = g_BoneNames = nullptr;
}

// Returns a reference to the owned list, not a copy, so it must not be kept across a cleanup or a
// new initialization. The static empty list gives callers a valid reference when nothing is built.
const std::vector<std::string>& HumanMuscleNameList()
{
    static const std::vector<std::string> kEmpty;
    return g_MuscleNames ? *g_MuscleNames : kEmpty;
}

// Follows the same lifetime rule as HumanMuscleNameList.
const std::vector<std::string>& HumanBoneNameList()
{
    static const std::vector<std::string> kEmpty;
    return g_BoneNames ? *g_BoneNames : kEmpty;
}

} // namespace Orvex
