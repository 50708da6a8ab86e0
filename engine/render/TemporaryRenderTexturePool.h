#pragma once

// Render textures for a few frames at a time: requests are matched exactly
// against released ones, and those left unused too long are destroyed.

#include <cstdint>
#include <list>
#include <set>

namespace Orvex
{
class RenderTexture;

// GetTemporary flags.
enum TemporaryRenderTextureFlags
{
    kTempRTCube = 1,
    kTempRTForScript = 2,
    kTempRTDepthSurfaceFlag = 4,
    // Released, it waits for reuse however long it goes unused, until one
    // of another kind is made with this flag: the texture every scene with
    // the main light's shadows asks for again. Made afresh for each race, the
    // software driver kept the old ones alive while its finished work held
    // them, 16 MiB each.
    kTempRTKeptWhenUnused = 8,
};

// Frames a released render texture survives in the player loop.
constexpr int kTemporaryRenderTextureMaxAge = 15;

class TemporaryRenderTexturePool
{
public:
    ~TemporaryRenderTexturePool() = default;

    // readWrite: 0 default, 1 linear, 2 sRGB. A size <= 0 is relative to the current camera.
    RenderTexture* GetTemporary(int width, int height, int depthFormat, int colorFormat, int flags, int readWrite,
                                int antiAliasing);
    void Release(RenderTexture* rt);
    void GarbageCollect(int maxAge);
    void ReleaseAll();

    int GetFrame() const { return m_Frame; }
    int GetCreatedCount() const { return m_CreatedCount; }
    int GetFreeCount() const { return static_cast<int>(m_Free.size()); }

private:
    // Destroys the free textures last handed out as kept.
    void DestroyFreeKept();

    struct FreeEntry
    {
        int32_t frame;
        int32_t instanceID;
    };
    std::list<FreeEntry> m_Free; // oldest release first
    std::set<int32_t> m_InUse;
    std::set<int32_t> m_Kept; // last handed out with kTempRTKeptWhenUnused
    int32_t m_CreatedCount = 0;
    int32_t m_Frame = 0;
};

void CreateTemporaryRenderTexturePool();
void DestroyTemporaryRenderTexturePool();
// Null before creation and after destruction.
TemporaryRenderTexturePool* GetTemporaryRenderTexturePool();

} // namespace Orvex
