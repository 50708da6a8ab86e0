#pragma once

namespace Orvex
{
// Optional modules reached without linking to them: each installs its
// implementation at initialisation and removes it at clean-up. A null
// getter result means the module is absent and the caller skips the work.

class IPhysics;
class IRaycast;
class ITerrainManager;
class IAnimation;
class IAnimationStateNetworkProvider;

class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void SetPause(bool paused) = 0;
};

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

} // namespace Orvex
