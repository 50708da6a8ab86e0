#pragma once

// Entry of the cloth components: StartClothModule registers Cloth,
// InteractiveCloth, SkinnedCloth and ClothRenderer and fills
// PlayerLoopHooks::clothUpdate (the per-frame cloth-scene update);
// ShutdownClothModule withdraws both. Starts after the mesh module.

namespace Orvex
{
void RegisterClothClassCallbacks();
void StartClothModule();
void ShutdownClothModule();

// Once a frame after LateUpdate: skins for skinned cloth, then every cloth
// scene simulated on the job workers, waited for before it returns.
void UpdateCloth();
// The smoothed frame time the cloth scenes advance by (0 before the first update).
float GetClothDeltaTime();
void ResetClothDeltaTime();

} // namespace Orvex
