#pragma once

// The "generated" value of a description object: the generator of the
// object's class fills it from the commands (each generator's header here
// lists its own).

#include <string>

namespace Orvex
{
class Object;

// Meshes, textures, clips, controllers, avatars and terrains can be
// generated; false with an error text for another class or a bad command.
bool GenerateObjectContent(Object& object, const std::string& generator, std::string& error);

} // namespace Orvex
