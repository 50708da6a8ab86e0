#pragma once

// Mesh support of the data builder: fills a Mesh from generated geometry, so
// that content can describe ground planes and boxes without model files.

#include <string>

namespace Orvex
{
class Mesh;
class Object;

// "box <sizeX> <sizeY> <sizeZ>", "plane <sizeX> <sizeZ>" or a skinned figure
// (bone commands first, SkinnedMeshContent.h); false with an error text on an
// unknown shape, a wrong count of sizes or a size that is not positive.
bool FillMeshFromGenerator(Mesh& mesh, const std::string& generator, std::string& error);

// The "generated" value of a description object: meshes, textures, clips,
// controllers and avatars can be generated.
bool GenerateObjectContent(Object& object, const std::string& generator, std::string& error);

} // namespace Orvex
