#pragma once

// GameObject.SampleAnimation: one clip sampled once onto a game object and
// the transforms below it, with no Animation component involved.

namespace Orvex
{
class GameObject;
class Object;
class Transform;

void SampleClipOnGameObject(GameObject& gameObject, Object& clip, float time);
// The same below a given root (an animator's avatar root); time is wrapped into the clip's range.
void SampleClipOnTransform(Transform& root, Object& clip, float time);

} // namespace Orvex
