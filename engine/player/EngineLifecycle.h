#pragma once

namespace Orvex
{
// The engine core's start in two stages (without graphics, then its graphics
// side) and its shutdown, each in a fixed order. Steps that belong to later
// modules (graphics device, shaders, text, GUI, screen) are reached through
// hooks the host installs; an empty hook is skipped.

struct EngineServiceHooks
{
    void (*registerAllClasses)() = nullptr;
    void (*createTemporaryRenderTexturePool)() = nullptr;
    void (*releaseTemporaryRenderTextures)() = nullptr;
    void (*destroyTemporaryRenderTexturePool)() = nullptr;
    void (*createScreenManager)() = nullptr;
    void (*destroyScreenManager)() = nullptr;
    void (*createGUIManager)() = nullptr;
    void (*destroyGUIManager)() = nullptr;
    void (*initializeShaderGlobals)() = nullptr;
    void (*resetShaderPropertyNames)() = nullptr;
    void (*releaseShaderGlobals)() = nullptr;
    // Finishes pending rendering when a graphics device exists.
    void (*finishRendering)() = nullptr;
    void (*clearTextMeshCache)() = nullptr;
    // The callbacks run once the graphics side is up.
    void (*graphicsInitialized)() = nullptr;
    void (*waitForScreenshotWriter)() = nullptr;
    void (*clearLogCallbacks)() = nullptr;
};
EngineServiceHooks& GetEngineServiceHooks();

// Classes (those of registerAllClasses, then the started modules'),
// messages, the manager table and the per-class initialisers. Always true.
bool InitializeEngine();
// Jobs, shaders, message tables, built-in resources and the error shader; once. Always true.
bool InitializeEngineGraphics();
bool IsEngineGraphicsInitialized();
void CleanupEngine();
// Destroys scene objects under the destruction rules, then deletes everything else, managers last.
void DestroyAllObjects();

class Object;
// The built-in error shader held since graphics start-up, or null.
Object* GetErrorShader();

} // namespace Orvex
