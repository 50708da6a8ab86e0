/*
 * Connects the audio classes to the player through one static IAudio object that passes frame,
 * fixed-step and pause calls on to the audio manager, which is looked up at each call.
 * StartAudioModule hands over the class registration, the internal call table, that object and
 * three video-texture hooks. ShutdownAudioModule takes them back, clearing a pointer only where it
 * still holds this module's own value.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ScriptAudioFilters.h"
#include "engine/audio/WebCamTexture.h"
#include "engine/audio/internal/AudioInternalCalls.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/InternalCallTable.h"

namespace Orvex
{
namespace
{
class AudioModule : public IAudio
{
public:
    void FixedUpdate() override
    {
        // With no manager the step is simply skipped.
        if (AudioManager* manager = GetAudioManager())
            manager->FixedUpdate();
    }
    void Update() override
    {
        // The filter sync below stands outside this check, so it runs even without a manager, and
        // after the manager's update when there is one.
        if (AudioManager* manager = GetAudioManager())
            manager->Update();
        // Script filters follow their components' enabled state.
        SyncCustomFilterBypass();
    }
    void SetPause(bool paused) override
    {
        if (AudioManager* manager = GetAudioManager())
            manager->SetPause(paused);
    }
};

AudioModule g_AudioModule;

void RegisterAudioClasses()
{
    RegisterClassWithCallbacks<AudioManager>();
    RegisterClassWithCallbacks<AudioListener>(&AudioListener::InitializeClass);
    RegisterClassWithCallbacks<AudioSource>(&AudioSource::InitializeClass);
    RegisterClassWithCallbacks<AudioClip>();
    RegisterClassWithCallbacks<AudioBehaviour>();
    RegisterClassWithCallbacks<AudioReverbFilter>();
    RegisterClassWithCallbacks<AudioHighPassFilter>();
    RegisterClassWithCallbacks<AudioChorusFilter>();
    RegisterClassWithCallbacks<AudioReverbZone>();
    RegisterClassWithCallbacks<AudioEchoFilter>();
    RegisterClassWithCallbacks<AudioLowPassFilter>();
    RegisterClassWithCallbacks<AudioDistortionFilter>();
    RegisterClassWithCallbacks<AudioFilter>();
    RegisterClassWithCallbacks<WebCamTexture>();
}
} // namespace

// Registers at once, while StartAudioModule only hands the function over.
void RegisterAudioModuleClasses()
{
    RegisterAudioClasses();
}

void StartAudioModule()
{
    // Passes the function's address without calling it; ShutdownAudioModule withdraws it by the
    // same address.
    AddModuleClassRegistration(&RegisterAudioClasses);
    AddInternalCallTable(GetAudioInternalCalls());
    SetIAudio(&g_AudioModule);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.videoTexturesUpdate = &BaseVideoTexture::UpdateAllTextures;
    hooks.stopVideoTextures = &BaseVideoTexture::StopAllTextures;
    GetLevelSwitchHooks().suspendVideoTextures = &BaseVideoTexture::PauseAllTextures;
}

void ShutdownAudioModule()
{
    // An IAudio object installed by someone else since the start stays in place.
    if (GetIAudio() == &g_AudioModule)
        SetIAudio(nullptr);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.videoTexturesUpdate == &BaseVideoTexture::UpdateAllTextures)
        hooks.videoTexturesUpdate = nullptr;
    if (hooks.stopVideoTextures == &BaseVideoTexture::StopAllTextures)
        hooks.stopVideoTextures = nullptr;
    if (GetLevelSwitchHooks().suspendVideoTextures == &BaseVideoTexture::PauseAllTextures)
        GetLevelSwitchHooks().suspendVideoTextures = nullptr;
    // IAudio no longer points at this module here, so its Update cannot be reached that way to
    // sync filters while they are destroyed.
    DestroyAllCustomFilters();
    RemoveInternalCallTable(GetAudioInternalCalls());
    RemoveModuleClassRegistration(&RegisterAudioClasses);
}

} // namespace Orvex
