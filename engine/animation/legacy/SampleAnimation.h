#pragma once

// GameObject.SampleAnimation: one clip sampled once onto a game object and
// the transforms below it, with no Animation component involved.

namespace Orvex
{
class GameObject;
class Object;

void SampleClipOnGameObject(GameObject& gameObject, Object& clip, float time);

} // namespace Orvex
