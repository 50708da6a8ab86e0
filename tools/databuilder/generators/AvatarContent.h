#pragma once

// Avatar support of the data builder: a generic (non-human) avatar from the
// bone commands of SkeletonContent.h. Node 0 is the figure's own transform
// (path ""); the bones follow in the order given, resting where described.

#include <string>

namespace Orvex
{
class Object;

// object must be an Avatar.
bool FillAvatarFromGenerator(Object& object, const std::string& generator, std::string& error);

} // namespace Orvex
