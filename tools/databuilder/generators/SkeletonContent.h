#pragma once

// Generated skeletons of the data builder: the avatar and the skinned mesh
// of a figure are both described by the same bone commands,
//
//   bone <name> <parent> <x> <y> <z>
//
// a bone at (x, y, z) from its parent, which is an earlier bone or "." (the
// figure's own transform). Bones rest unrotated; their paths below the
// figure ("Hips/Spine") are what clips and avatars name them by.

#include "engine/base/math/Vector3.h"

#include <sstream>
#include <string>
#include <vector>

namespace Orvex
{
struct GeneratedBone
{
    std::string name;
    std::string path;
    int parent = -1; // -1: the figure's own transform
    Vector3f local;
    Vector3f model; // rest position in the figure's space
};

// Reads the rest of a "bone" command; false with an error on a missing
// number, an unknown parent or a name used twice.
bool ReadBoneCommand(std::istringstream& in, std::vector<GeneratedBone>& bones, std::string& error);

} // namespace Orvex
