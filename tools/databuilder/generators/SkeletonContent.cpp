/*
 * Reads one bone command, checks it against the bones read so far and appends it. A parent must
 * come before its children, whose path and model position build on its finished record.
 */
#include "tools/databuilder/generators/SkeletonContent.h"

#include <cmath>

namespace Orvex
{
bool ReadBoneCommand(std::istringstream& in, std::vector<GeneratedBone>& bones, std::string& error)
{
    GeneratedBone bone;
    std::string parent;
    in >> bone.name >> parent >> bone.local.x >> bone.local.y >> bone.local.z;
    if (in.fail() || !std::isfinite(bone.local.x) || !std::isfinite(bone.local.y) || !std::isfinite(bone.local.z))
    {
        error = "bone needs a name, a parent and three numbers";
        return false;
    }
    // Covers the whole list even after the parent is found, so a repeated name is still noticed.
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        if (bones[i].name == bone.name)
        {
            error = "bone '" + bone.name + "' is described twice";
            return false;
        }
        if (bones[i].name == parent)
            bone.parent = static_cast<int>(i);
    }
    if (bone.parent < 0 && parent != ".")
    {
        error = "bone '" + bone.name + "' names an unknown parent '" + parent + "'";
        return false;
    }
    if (bone.parent < 0)
    {
        bone.path = bone.name;
        bone.model = bone.local;
    }
    else
    {
        const GeneratedBone& up = bones[static_cast<std::size_t>(bone.parent)];
        bone.path = up.path + "/" + bone.name;
        // Offsets simply add up: a parent at height 1 and a local height of 0.5 give 1.5.
        bone.model = up.model + bone.local;
    }
    bones.push_back(bone);
    return true;
}

} // namespace Orvex
