/*
 * Keeps one process-wide pointer for each optional engine module, written by a setter and read by
 * the matching getter. The pointers start out null, and a setter simply overwrites: it takes no
 * ownership and neither frees nor notifies the previous implementation. Passing null uninstalls a
 * module. Access is unsynchronised, so callers on several threads must order installation and use
 * themselves.
 */
#include "engine/player/InstalledInterfaces.h"

namespace Orvex
{
namespace
{
IPhysics* g_Physics = nullptr;
IRaycast* g_Raycast = nullptr;
ITerrainManager* g_Terrain = nullptr;
IAudio* g_Audio = nullptr;
IAnimation* g_Animation = nullptr;
IAnimationStateNetworkProvider* g_AnimationStateNetwork = nullptr;
} // namespace

IPhysics* GetIPhysics()
{
    return g_Physics;
}
void SetIPhysics(IPhysics* physics)
{
    g_Physics = physics;
}
IRaycast* GetRaycastInterface()
{
    return g_Raycast;
}
void SetRaycastInterface(IRaycast* raycast)
{
    g_Raycast = raycast;
}
ITerrainManager* GetITerrainManager()
{
    return g_Terrain;
}
void SetITerrainManager(ITerrainManager* terrain)
{
    g_Terrain = terrain;
}
IAudio* GetIAudio()
{
    return g_Audio;
}
void SetIAudio(IAudio* audio)
{
    g_Audio = audio;
}
IAnimation* GetIAnimation()
{
    return g_Animation;
}
void SetIAnimation(IAnimation* animation)
{
    g_Animation = animation;
}
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return g_AnimationStateNetwork;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    g_AnimationStateNetwork = provider;
}

} // namespace Orvex
