#pragma once

// The 2D image asset: a rectangle of a Texture2D with a pivot offset,
// nine-slice borders, a pixels-to-units scale and a ready-made triangle mesh
// in sprite space. Sprite renderers and the UI draw that mesh; scripts ask
// for its rectangles and UV ranges; 2D physics asks for outline paths traced
// from the texture's alpha (see SpriteOutline.h). Every live sprite is in
// one registry so that re-uploaded textures can mark all UVs stale.

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Texture2D;

// One vertex of a sprite's mesh: 20 bytes, the layout the batching kernels read.
struct SpriteVertex
{
    Vector3f pos; // serialized
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are read as 20-byte records");

enum
{
    kSpriteSettingsUVFromPositions = 1u << 7,
};

struct SpriteRenderData
{
    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;          // the sprite's pixels inside the texture, trimmed
    Vector2f textureRectOffset; // where the trimmed rectangle starts inside the sprite rect
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1.0f, 0.0f, 1.0f, 0.0f};
    bool uvsOutOfDate = true;
};

// An entry something keeps in a sprite's attachment list; the sprite
// unlinks every entry when it dies.
struct SpriteAttachment
{
    SpriteAttachment* previous = nullptr;
    SpriteAttachment* next = nullptr;
    class Sprite* sprite = nullptr;
};

class Sprite : public NamedObject
{
    ORVEX_OBJECT_CLASS(Sprite, NamedObject, kSpriteClassID)
public:
    Sprite(MemoryLabel label, ObjectCreationMode mode);
    ~Sprite() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Recomputes texture coordinates from positions when settings ask for it.
    void UpdateUVs();
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    Vector4f GetPadding() const;
    AABB GetBounds(Vector2f position = Vector2f(0.0f, 0.0f)) const;
    // Traces the texture's alpha under the sprite into paths in sprite
    // space; a negative extrude means the sprite's own. False (with the
    // error logged) when the texture's pixels cannot be read.
    bool GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection,
                         std::vector<std::vector<Vector2f>>& paths, int extrude = -1) const;

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float value) { m_PixelsToUnits = value; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t value) { m_Extrude = value; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    SpriteRenderData& GetRenderDataForWriting() { return m_RD; }

    // The device's shared vertex data, released with the sprite.
    void SetSharedVertexData(uint32_t handle);

    void Attach(SpriteAttachment& entry);
    static void Detach(SpriteAttachment& entry);

    // Run after textures are re-uploaded.
    static void MarkAllUVsOutOfDate();

private:
    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border{0.0f, 0.0f, 0.0f, 0.0f};
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    uint32_t m_SharedVertexData = 0;
    bool m_SharedVertexDataAllocated = false;
    SpriteAttachment* m_Attachments = nullptr;
};

} // namespace Orvex
