/*
 * Loads and saves a sprite's rectangles and mesh, derives its UV ranges and bounds, and keeps the
 * links between sprites and whatever is attached to them. Vertex texture coordinates are not
 * stored: reading marks them stale, and UpdateUVs rebuilds them from positions if the settings ask
 * for it. AwakeAfterLoad makes that call once loading is done, and MarkAllUVsOutOfDate makes the
 * coordinates stale again for each registered sprite. The registry is shared between threads and
 * guarded by one mutex.
 */
#include "engine/sprites/Sprite.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <mutex>

namespace Orvex
{
namespace
{
// Sprites are made on the loading thread too.
std::mutex g_LiveSpritesMutex;
// Holds plain pointers without owning them. The constructor adds each sprite and the destructor
// removes it, so no entry outlives its object.
std::vector<Sprite*> g_LiveSprites;

struct SerializedVector4
{
    float x = 0, y = 0, z = 0, w = 0;

    SerializedVector4() = default;
    explicit SerializedVector4(const Vector4f& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    Vector4f Get() const { return Vector4f(x, y, z, w); }

    static const char* GetTypeString() { return "Vector4f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// Only the position of a vertex is stored; texture coordinates are rebuilt.
struct SerializedSpriteVertex
{
    Vector3f pos;

    static const char* GetTypeString() { return "SpriteVertex"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(pos, "pos");
    }
};

// Points at the live render data instead of copying it, so a read lands directly in the sprite and
// Sprite::Transfer has nothing to copy back.
struct SerializedRenderData
{
    SpriteRenderData* data;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        SpriteRenderData& rd = *data;
        transfer.Transfer(rd.texture, "texture");
        std::vector<SerializedSpriteVertex> vertices(rd.vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i].pos = rd.vertices[i].pos;
        transfer.Transfer(vertices, "vertices");
        if constexpr (TransferFunction::kIsReading)
        {
            // The count read may differ from the old one, so the list is rebuilt with zero texture
            // coordinates; raising the flag afterwards lets UpdateUVs fill them in.
            rd.vertices.assign(vertices.size(), SpriteVertex{});
            for (size_t i = 0; i < vertices.size(); ++i)
                rd.vertices[i].pos = vertices[i].pos;
            rd.uvsOutOfDate = true;
        }
        transfer.Transfer(rd.indices, "indices");
        // Indices are 16 bits wide, so an odd count, such as 3 indices in 6 bytes, would leave the
        // wider fields that follow off a four-byte boundary.
        transfer.Align();
        transfer.Transfer(rd.textureRect, "textureRect");
        transfer.Transfer(rd.textureRectOffset, "textureRectOffset");
        transfer.Transfer(rd.settingsRaw, "settingsRaw");
        SerializedVector4 uvTransform(rd.uvTransform);
        transfer.Transfer(uvTransform, "uvTransform");
        rd.uvTransform = uvTransform.Get();
    }
};

} // namespace

// One body serves both reading and writing. The border passes through a local wrapper and is
// assigned back, which matters when reading and changes nothing when writing.
template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    transfer.Transfer(m_Offset, "m_Offset");
    SerializedVector4 border(m_Border);
    transfer.Transfer(border, "m_Border");
    m_Border = border.Get();
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    SerializedRenderData rd{&m_RD};
    transfer.Transfer(rd, "m_RD");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(Sprite)

Sprite::Sprite(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    std::lock_guard<std::mutex> lock(g_LiveSpritesMutex);
    g_LiveSprites.push_back(this);
}

Sprite::~Sprite()
{
    if (m_SharedVertexDataAllocated)
    {
        if (GfxDevice* device = GetGfxDevice())
            device->ReleaseSharedVertexData();
    }
    // Detaching the head moves m_Attachments to the next entry, so the loop ends with an empty
    // list and no entry still points at this sprite.
    while (m_Attachments != nullptr)
        Detach(*m_Attachments);
    std::lock_guard<std::mutex> lock(g_LiveSpritesMutex);
    g_LiveSprites.erase(std::remove(g_LiveSprites.begin(), g_LiveSprites.end(), this), g_LiveSprites.end());
}

void Sprite::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UpdateUVs();
}

void Sprite::UpdateUVs()
{
    if (!m_RD.uvsOutOfDate)
        return;
    if (m_RD.settingsRaw & kSpriteSettingsUVFromPositions)
    {
        const Texture2D* texture = m_RD.texture;
        if (texture == nullptr)
            return; // stays out of date until a texture shows up
        const int dataW = texture->GetDataWidth(), dataH = texture->GetDataHeight();
        int w = texture->GetGLWidth(), h = texture->GetGLHeight();
        // The data size is the divisor unless a 2D texture has a non-power-of-two side and cannot
        // be used at that size; then the GL size is.
        if ((IsPowerOfTwo(dataW) && IsPowerOfTwo(dataH)) || texture->GetDimension() != kTexDim2D ||
            texture->IsNonPowerOfTwoUsable())
        {
            w = dataW;
            h = dataH;
        }
        const Vector4f& t = m_RD.uvTransform;
        for (SpriteVertex& v : m_RD.vertices)
        {
            // The transform maps a position to texels, and the division maps texels to the 0 to 1
            // range. With scale 100, shift 32 and width 256, x = 0.5 gives 82 / 256, about 0.32.
            v.u = (t.x * v.pos.x + t.y) / static_cast<float>(w);
            v.v = (t.z * v.pos.y + t.w) / static_cast<float>(h);
        }
    }
    m_RD.uvsOutOfDate = false;
}

// Returns the trimmed rectangle as minimum u, v and maximum u, v. A rectangle at (32,16) of size
// 64 by 64 in a 256 by 128 texture gives (0.125, 0.125, 0.375, 0.625). Without a texture the full
// range is returned.
Vector4f Sprite::GetOuterUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(texture->GetGLWidth()), h = static_cast<float>(texture->GetGLHeight());
    const Rectf& r = m_RD.textureRect;
    return Vector4f(r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h);
}

Vector4f Sprite::GetInnerUV() const
{
    const Texture2D* texture = m_RD.texture;
    if (texture == nullptr)
        return Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(texture->GetDataWidth()), h = static_cast<float>(texture->GetDataHeight());
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    // Borders are measured from the untrimmed sprite rectangle, so the trimmed amount is taken off
    // each. With sprite width 100, trimmed x 20 and width 90, offset 5 and borders of 15, the
    // inner edges are 15 + 20 - 5 = 30 and 110 - (15 - 5) = 100 texels.
    return Vector4f((m_Border.x + t.x - o.x) / w, (m_Border.y + t.y - o.y) / h,
                    (t.x + t.width - (m_Border.z - (m_Rect.width - (t.width + o.x)))) / w,
                    (t.y + t.height - (m_Border.w - (m_Rect.height - (t.height + o.y)))) / h);
}

// The strips trimmed away, in the order low x, low y, high x, high y. A sprite 100 wide, trimmed
// to 90 at offset 5, has 5 on both sides.
Vector4f Sprite::GetPadding() const
{
    const Rectf& t = m_RD.textureRect;
    const Vector2f& o = m_RD.textureRectOffset;
    return Vector4f(o.x, o.y, m_Rect.width - (o.x + t.width), m_Rect.height - (o.y + t.height));
}

// The second AABB argument is half the size: 200 by 100 pixels at 100 pixels per unit gives 1 by
// 0.5. The scale must not be zero. The small depth keeps a flat sprite's box from having no
// thickness.
AABB Sprite::GetBounds(Vector2f position) const
{
    const float unitsX = m_Rect.width / m_PixelsToUnits, unitsY = m_Rect.height / m_PixelsToUnits;
    const Vector3f center(position.x - m_Offset.x / m_PixelsToUnits, position.y - m_Offset.y / m_PixelsToUnits, 0.0f);
    return AABB(center, Vector3f(unitsX * 0.5f, unitsY * 0.5f, 0.1f));
}

void Sprite::SetSharedVertexData(uint32_t handle)
{
    m_SharedVertexData = handle;
    // A zero handle means there is nothing to release, and the destructor checks this flag.
    m_SharedVertexDataAllocated = handle != 0;
}

// Pushes the entry to the front of the list, first unlinking it from any sprite it was on. The
// list links to the caller's own object, so the entry must stay at its address until it is
// detached.
void Sprite::Attach(SpriteAttachment& entry)
{
    Detach(entry);
    entry.sprite = this;
    entry.next = m_Attachments;
    if (m_Attachments != nullptr)
        m_Attachments->previous = &entry;
    m_Attachments = &entry;
}

void Sprite::Detach(SpriteAttachment& entry)
{
    if (entry.sprite == nullptr)
        return;
    if (entry.previous != nullptr)
        entry.previous->next = entry.next;
    else
        entry.sprite->m_Attachments = entry.next;
    if (entry.next != nullptr)
        entry.next->previous = entry.previous;
    // Reset last, because the unlinking above still reads its pointers. The cleared sprite pointer
    // makes a second Detach do nothing.
    entry = SpriteAttachment{};
}

// Just raises the flags; coordinates change when UpdateUVs next runs on a sprite. Holding the lock
// keeps sprites from joining or leaving the list during the loop.
void Sprite::MarkAllUVsOutOfDate()
{
    std::lock_guard<std::mutex> lock(g_LiveSpritesMutex);
    for (Sprite* sprite : g_LiveSprites)
        sprite->m_RD.uvsOutOfDate = true;
}

} // namespace Orvex
