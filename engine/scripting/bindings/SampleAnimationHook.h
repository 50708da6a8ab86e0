#pragma once

// GameObject.SampleAnimation samples a clip once onto a game object; the
// animation module that knows clips fills the hook at its start.

namespace Orvex
{
class GameObject;
class Object;

using SampleAnimationFunction = void (*)(GameObject& gameObject, Object& clip, float time);
void SetSampleAnimationHook(SampleAnimationFunction function);
SampleAnimationFunction GetSampleAnimationHook();

} // namespace Orvex
