#pragma once

// Records the class callbacks of the object model's own classes (GameObject,
// Component, Transform, Behaviour, EditorExtension and the manager bases) for
// engine start.
void RegisterCoreClassCallbacks();
