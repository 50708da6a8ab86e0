#pragma once

// Skinned figures of the data builder: the bone commands of
// SkeletonContent.h, then boxes carried rigidly by one bone each,
//
//   box <bone> <sizeX> <sizeY> <sizeZ> <x> <y> <z>
//
// a box of the given full sizes centred at (x, y, z) from its bone. The
// mesh lies in the figure's space at the rest pose; its bind poses, bone
// name hashes (bone paths, root: the first bone) and weights follow the
// bones in the order given, so a renderer's bone list takes the bones'
// transforms in that order.

#include <string>

namespace Orvex
{
class Mesh;

bool FillSkinnedMeshFromGenerator(Mesh& mesh, const std::string& generator, std::string& error);

} // namespace Orvex
