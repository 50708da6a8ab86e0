#pragma once

namespace Orvex
{
// Records the class callbacks of the object model's own classes (GameObject,
// Component, Transform, Behaviour, EditorExtension, NamedObject, the manager
// bases, TagManager and DelayedCallManager) for engine start.
void RegisterCoreClassCallbacks();

} // namespace Orvex
