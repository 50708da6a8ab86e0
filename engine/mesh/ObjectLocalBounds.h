#pragma once

// The local bounds of what a game object draws, for code below the mesh
// module (navigation fits agents and obstacles to them): its renderer's
// bounds, else those of its mesh filter's mesh.

#include "engine/base/math/Vector3.h"

namespace Orvex
{
class GameObject;

// False, with an empty box, when the object has neither a renderer nor a mesh.
bool GetRendererOrMeshLocalBounds(GameObject& gameObject, Vector3f* centre, Vector3f* extents);

} // namespace Orvex
