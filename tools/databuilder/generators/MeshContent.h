#pragma once

// Mesh support of the data builder: fills a Mesh from generated geometry, so
// that content can describe ground planes, boxes and the other primitive
// shapes without model files.

#include <string>

namespace Orvex
{
class Mesh;

// "box <sizeX> <sizeY> <sizeZ>", "plane <sizeX> <sizeZ> [<divisions>]",
// "sphere <radius>", "capsule <radius> <height>", "cylinder <radius>
// <height>", "quad <sizeX> <sizeY>" or a skinned figure (bone commands first,
// SkinnedMeshContent.h); false with an error text on an unknown shape, a
// wrong count of sizes or a size that is not positive.
bool FillMeshFromGenerator(Mesh& mesh, const std::string& generator, std::string& error);

} // namespace Orvex
