#pragma once

namespace Orvex
{
// The places in the frame that belong to optional engine modules. A module
// fills in its entries when it initialises and clears them at its clean-up;
// PlayerLoop calls an entry only while it is set, so a frame without the
// module simply skips its steps.

struct PlayerLoopHooks
{
    using Step = void (*)();

    // Simulation.
    Step physicsWhilePaused = nullptr;
    Step physicsBeforeFixedSteps = nullptr;
    Step animatorFixedFirstPass = nullptr;
    Step animationUpdate = nullptr;
    Step physicsFixedStep = nullptr;
    Step physics2DFixedStep = nullptr;
    Step animatorFixedSecondPass = nullptr;
    Step physicsAfterFixedSteps = nullptr;
    Step physics2DAfterFixedSteps = nullptr;
    Step navigationUpdate = nullptr;
    Step animatorFirstPass = nullptr;
    Step animatorSecondPass = nullptr;
    Step clothUpdate = nullptr;

    // UI canvases.
    Step canvasFrameStart = nullptr;
    Step canvasPlaceCameraCanvases = nullptr;
    Step canvasSendWillRender = nullptr;
    Step canvasBatchWorldCanvases = nullptr;
    Step canvasBatchCameraCanvases = nullptr;
    Step canvasRenderOverlay = nullptr;

    // Loading and streaming.
    Step updateWebStreams = nullptr;
    Step updatePreloadManager = nullptr;
    Step stopPreloading = nullptr;

    // Rendering resources and the scene.
    Step publishProceduralTextures = nullptr;
    Step applySceneChanges = nullptr;
    Step releaseUnusedRenderTextures = nullptr;
    Step cleanupFontCache = nullptr;
    // Readies newly loaded shaders for the driver before the cameras draw.
    Step prepareShaders = nullptr;
    Step renderCameras = nullptr;
    Step applySceneRemovals = nullptr;
    Step releaseShaderFrameData = nullptr;

    // Delayed calls of the given mode bits (4 start, 1 fixed, 2 update, 32 end of frame).
    void (*delayedCalls)(int modeMask) = nullptr;

    // Immediate-mode GUI.
    Step dispatchGUIEvents = nullptr;
    Step sendMouseEvents = nullptr;
    Step guiRepaint = nullptr;
    Step clearGUIEvents = nullptr;

    // Script notifications raised by the host since the last frame.
    Step dispatchDeferredNotifications = nullptr;
    Step deliverGameCenterCallbacks = nullptr;

    // Particles, skinning, video, networking.
    Step networkUpdate = nullptr;
    Step particleSystemsBeginUpdate = nullptr;
    Step legacyParticlesUpdate = nullptr;
    Step particleSystemsEndUpdate = nullptr;
    Step skinMeshes = nullptr;
    Step videoTexturesUpdate = nullptr;
    Step stopVideoTextures = nullptr;
    Step shutdownNetworkManagers = nullptr;

    // Sends a message by name, with an optional bool argument, to every
    // active game object's scripts. Set by the script runtime bridge.
    void (*sendMessageToActiveGameObjects)(const char* message, const bool* argument) = nullptr;
};

PlayerLoopHooks& GetPlayerLoopHooks();

} // namespace Orvex
