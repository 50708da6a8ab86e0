#pragma once

// How a script component whose script has "OnRenderImage" becomes an image
// filter of the camera on its game object. Cameras live in a later module:
// its start fills these (and clears them at shutdown). While unset, such
// scripts filter nothing.

namespace Orvex
{
class MonoBehaviour;

struct ScriptImageFilterHooks
{
    // Joins the camera on the behaviour's game object, if there is one. The
    // flags say whether "OnRenderImage" carries "ImageEffectTransformsToLDR"
    // and "ImageEffectOpaque".
    void (*add)(MonoBehaviour& behaviour, bool transformsToLDR, bool opaque) = nullptr;
    // Leaves that camera's filters.
    void (*remove)(MonoBehaviour& behaviour) = nullptr;
};

ScriptImageFilterHooks& GetScriptImageFilterHooks();

} // namespace Orvex
