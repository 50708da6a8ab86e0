#pragma once

// Draws the interactive cloth of its own game object: an interleaved vertex
// buffer rebuilt from the cloth's buffers whenever the cloth has new results
// or the material asks for channels not uploaded yet, world-space bounds
// around the cloth (its vertices are in world space already, so the world
// matrix is the identity), and a pause of the cloth while invisible.

#include "engine/base/math/geometry/BoxMath.h"
#include "engine/mesh/Renderer.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Cloth;
class VBO;

// The interleaved layout of one rebuild: channel bits (1 position, 2 normal,
// 4 colour, 8 uv0, 0x10 uv1, 0x20 tangent), those asked for but missing, the stride.
struct ClothVertexLayout
{
    std::uint32_t channels = 0;
    std::uint32_t missing = 0;
    std::uint32_t stride = 0;
};

// The layout for a request; gives a cloth without colours opaque white ones.
ClothVertexLayout ChooseClothVertexLayout(Cloth& cloth, std::uint32_t requested);
// Writes the cloth's render vertices in the layout, stride bytes apart.
void WriteClothVertices(const Cloth& cloth, const ClothVertexLayout& layout, std::uint8_t* out);

class ClothRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(ClothRenderer, Renderer, kClothRendererClassID)
public:
    static constexpr int kRendererKind = 3;

    ClothRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    std::uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    std::uint32_t GetMissingChannels() const { return m_MissingChannels; }
    const AABB& GetClothBounds() const { return m_Bounds; }
    // Consumes new simulation results and recomputes the bounds.
    void UpdateClothMesh();
    // Rebuilds the vertex buffer for a channel request; false when there is nothing to draw.
    bool RebuildVertexBuffer(std::uint32_t requested);

private:
    Cloth* GetCloth() const;

    VBO* m_VBO = nullptr;
    std::uint32_t m_UploadedChannels = 0;
    std::uint32_t m_MissingChannels = 0;
    AABB m_Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    bool m_PauseWhenNotVisible = true;
    bool m_PausedWhileInvisible = false;
    bool m_BoundsDirty = true;
    std::vector<std::uint8_t> m_Vertices;
};

} // namespace Orvex
