#include "engine/gui/internal/GUIDeviceDrawing.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIClassCount.h"
#include "engine/gui/GUIClipStack.h"
#include "engine/gui/GUIResources.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUITextureDrawing.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr int kAnchorFromAlignment = 3;
constexpr float kTabSize = 16.0f;

const FastPropertyName& ClipTextureName()
{
    static const FastPropertyName name("_GUIClipTexture");
    return name;
}

// Up to N objects found by their instance IDs, each kept while no object of its very class came or went (only that
// class's count tells when it goes).
template <typename T, int N>
T* FindKept(int instanceID, int baseClassID)
{
    if (instanceID == 0)
        return nullptr;
    struct Kept
    {
        int id = 0;
        GUIClassCount count;
        T* object = nullptr;
        std::uint64_t changes = 0;
    };
    thread_local Kept kept[N];
    thread_local unsigned next = 0;
    for (const Kept& k : kept)
        if (k.object != nullptr && k.id == instanceID && k.changes == k.count.Now())
            return k.object;
    Object* object = InstanceIDToObject(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(baseClassID))
        return nullptr;
    auto* found = static_cast<T*>(object);
    const GUIClassCount count(object->GetClassID());
    kept[next++ % N] = Kept{instanceID, count, found, count.Now()};
    return found;
}

// Every style draw asks for its background two or three times (is it usable, its size, the draw), mostly for the
// same few textures.
Texture* TextureOf(int instanceID)
{
    return FindKept<Texture, 4>(instanceID, kTextureClassID);
}

// Fonts are asked for at every text, mostly the same one or two.
Font* FontByID(int instanceID)
{
    return FindKept<Font, 2>(instanceID, kFontClassID);
}

Font* FontOf(const GUIStyle& style)
{
    // Asked for at every text: the default font is looked for only when the style has none.
    if (Font* own = FontByID(style.font))
        return own;
    if (Font* fallback = FontByID(GetGUIDefaultFontID()))
        return fallback;
    Object* builtin = GetGUIBuiltinFont();
    return builtin != nullptr && builtin->IsDerivedFrom(kFontClassID) ? static_cast<Font*>(builtin) : nullptr;
}

// The entry each style found lately for a colour and wrap width, in a place these pick: a style mostly measures
// and draws the same text pass after pass (a wrapped label in three ways: its widths, its height, its drawing), and a
// hit skips building the request, hashing it and matching it. An entry is the one its request would find while no entry
// went since and every input of that request is as it was.
struct RememberedText
{
    const GUIStyle* style = nullptr;
    const Font* font = nullptr;
    // With the address: a font made where a destroyed one was is another font.
    int fontID = 0;
    TextMeshGenerator* entry = nullptr;
    std::uint64_t removals = 0;
    float wrapWidth = 0.0f;
    std::uint32_t color = 0;
    int alignment = 0;
    int fontSize = 0;
    int fontStyle = 0;
    bool richText = false;
    bool dynamic = false;
};
constexpr std::size_t kRememberedPlaces = 64;
RememberedText s_Remembered[kRememberedPlaces];

std::uint32_t PackColor(const std::uint8_t color[4])
{
    return std::uint32_t(color[0]) | std::uint32_t(color[1]) << 8 | std::uint32_t(color[2]) << 16 |
           std::uint32_t(color[3]) << 24;
}

RememberedText& RememberedPlace(const GUIStyle& style, std::uint32_t color, float wrapWidth)
{
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(&style) >> 4;
    h ^= std::uint64_t(color) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(std::bit_cast<std::uint32_t>(wrapWidth)) * 0xC2B2AE3D27D4EB4Full;
    return s_Remembered[(h ^ h >> 29) % kRememberedPlaces];
}

bool StillFinds(const RememberedText& r, const GUIStyle& style, const Font* font, const UTF16String& text,
                float wrapWidth, std::uint32_t color)
{
    return r.entry != nullptr && r.style == &style && r.removals == TextMeshGenerator::RemovalCount() &&
           r.font == font && r.fontID == font->GetInstanceID() && r.color == color && r.wrapWidth == wrapWidth &&
           r.alignment == style.alignment && r.fontSize == style.fontSize && r.fontStyle == style.fontStyle &&
           r.richText == style.richText && r.dynamic == font->IsDynamic() && r.entry->GetText() == text;
}

TextMeshGenerator* Generator(const GUIStyle& style, const UTF16String& text, float wrapWidth,
                             const std::uint8_t color[4])
{
    Font* font = FontOf(style);
    if (font == nullptr)
        return nullptr;
    const std::uint32_t packed = PackColor(color);
    RememberedText& remembered = RememberedPlace(style, packed, wrapWidth);
    if (StillFinds(remembered, style, font, text, wrapWidth, packed))
    {
        remembered.entry->MarkUsed(TextMeshGenerator::CurrentFrame());
        return remembered.entry;
    }
    // The cache copies the text only when it makes a new entry.
    TextMeshRequest request;
    request.text = UTF16String::Borrow(text.data(), text.length());
    request.font = font;
    request.anchor = style.alignment;
    request.alignment = kAnchorFromAlignment;
    request.wrapWidth = wrapWidth;
    request.tabSize = kTabSize;
    request.richText = style.richText;
    request.pixelCorrect = true;
    request.color = ColorRGBA32(color[0], color[1], color[2], color[3]);
    request.fontSize = style.fontSize;
    request.fontStyle = style.fontStyle;
    TextMeshGenerator* entry = TextMeshGenerator::Get(request);
    // Counted after the look-up, which may have dropped entries while it made this one.
    remembered = RememberedText{&style,
                                font,
                                font->GetInstanceID(),
                                entry,
                                TextMeshGenerator::RemovalCount(),
                                wrapWidth,
                                packed,
                                style.alignment,
                                style.fontSize,
                                style.fontStyle,
                                style.richText,
                                font->IsDynamic()};
    return entry;
}

void TargetSize(int& width, int& height)
{
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
        return;
    }
    width = GetScreenManager().GetWidth();
    height = GetScreenManager().GetHeight();
}

void SetPixelProjection(const Matrix4x4f& projection, int width, int height)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = *GetGfxDevice();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewport(0, 0, width, height);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
}

// An empty clip's infinite scale becomes a huge one.
// The clip texture's placement last given to the materials (scale x, y, offset x, y).
float s_ClipPlacement[4] = {1, 1, 0, 0};

// What a placement was last applied with: the device's presence and the change counts of the materials', shaders'
// and clip texture's classes.
struct ClipApplied
{
    bool valid = false;
    bool device = false;
    std::uint64_t changes[3] = {};
};

void ClassChanges(std::uint64_t out[3])
{
    static const GUIClassCount counts[3] = {GUIClassCount(kMaterialClassID), GUIClassCount(kShaderClassID),
                                            GUIClassCount(kTexture2DClassID)};
    for (int i = 0; i < 3; ++i)
        out[i] = counts[i].Now();
}

void ApplyClipPlacement(float sx, float sy, float ox, float oy, bool device)
{
    Texture2D* clip = device ? InitializeGUIClipTexture() : nullptr;
    Material* const materials[2] = {GetGUIBlendMaterial(), GetGUITextClipMaterial()};
    static int applied[3] = {};
    const int ids[3] = {clip != nullptr ? clip->GetInstanceID() : 0,
                        materials[0] != nullptr ? materials[0]->GetInstanceID() : 0,
                        materials[1] != nullptr ? materials[1]->GetInstanceID() : 0};
    const bool same = sx == s_ClipPlacement[0] && sy == s_ClipPlacement[1] && ox == s_ClipPlacement[2] &&
                      oy == s_ClipPlacement[3] && std::equal(ids, ids + 3, applied);
    if (same)
        return;
    s_ClipPlacement[0] = sx;
    s_ClipPlacement[1] = sy;
    s_ClipPlacement[2] = ox;
    s_ClipPlacement[3] = oy;
    std::copy(ids, ids + 3, applied);
    for (Material* material : materials)
    {
        if (material == nullptr)
            continue;
        if (clip != nullptr)
            material->SetTexture(ClipTextureName(), clip);
        material->SetTextureScale(ClipTextureName(), sx, sy);
        material->SetTextureOffset(ClipTextureName(), ox, oy);
    }
}

void SetClipPlacement(const GUIClipPlacement& placement)
{
    constexpr float kHuge = 1e30f;
    const float sx = std::isfinite(placement.scaleX) ? placement.scaleX : kHuge;
    const float sy = std::isfinite(placement.scaleY) ? placement.scaleY : kHuge;
    const float ox = std::isfinite(placement.offsetX) ? placement.offsetX : -kHuge;
    const float oy = std::isfinite(placement.offsetY) ? placement.offsetY : -kHuge;
    // Every style draw sets the clip again, mostly to the same rect. While the device is the one it was and no
    // material, shader or texture came or went, the same materials and clip texture would be found: only a new
    // placement reaches them.
    static ClipApplied last;
    std::uint64_t changes[3];
    ClassChanges(changes);
    const bool device = IsGfxDevice();
    if (last.valid && device == last.device && std::equal(changes, changes + 3, last.changes) &&
        sx == s_ClipPlacement[0] && sy == s_ClipPlacement[1] && ox == s_ClipPlacement[2] && oy == s_ClipPlacement[3])
        return;
    ApplyClipPlacement(sx, sy, ox, oy, device);
    // Counted after the look-ups, which may have made the clip texture or a material.
    ClassChanges(last.changes);
    last.device = device;
    last.valid = true;
}

void DrawTexture(const Rectf& rect, int texture, const std::uint8_t color[4], int left, int right, int top, int bottom)
{
    Texture* t = TextureOf(texture);
    if (t == nullptr)
        return;
    DrawGUITexture(rect, t, Rectf{0, 0, 1, 1}, left, right, top, bottom,
                   ColorRGBA32(color[0], color[1], color[2], color[3]), GetGUIBlendMaterial());
}

bool TextureSize(int texture, float& width, float& height)
{
    Texture* t = TextureOf(texture);
    if (t == nullptr)
        return false;
    width = float(t->GetDataWidth());
    height = float(t->GetDataHeight());
    return true;
}

// Measuring and the caret queries share the generators laid out in white.
const TextMeshGenerator* MeasuringGenerator(const GUIStyle& style, const UTF16String& text, float wrapWidth)
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return Generator(style, text, wrapWidth, white);
}

Vector2f TextSize(const GUIStyle& style, const UTF16String& text, float wrapWidth)
{
    const TextMeshGenerator* generator = MeasuringGenerator(style, text, wrapWidth);
    if (generator == nullptr)
        return {};
    const Rectf& bounds = generator->GetBounds();
    return {bounds.width, bounds.height};
}

Vector2f CursorPosition(const GUIStyle& style, const Rectf& rect, const UTF16String& text, float wrapWidth, int index)
{
    const TextMeshGenerator* generator = MeasuringGenerator(style, text, wrapWidth);
    return generator != nullptr ? generator->GetCursorPosition(rect, index) : Vector2f();
}

int CursorIndex(const GUIStyle& style, const Rectf& rect, const UTF16String& text, float wrapWidth, Vector2f point)
{
    const TextMeshGenerator* generator = MeasuringGenerator(style, text, wrapWidth);
    return generator != nullptr ? generator->GetCursorIndex(rect, point) : 0;
}

int WhiteTexture()
{
    Texture* white = GetWhiteTexture();
    return white != nullptr ? white->GetInstanceID() : 0;
}

float LineHeight(const GUIStyle& style)
{
    const Font* font = FontOf(style);
    return font != nullptr ? font->GetLineSpacing(style.fontSize) : 0.0f;
}

void* PrepareText(const GUIStyle& style, const UTF16String& text, float wrapWidth, const std::uint8_t color[4],
                  Vector2f& size)
{
    TextMeshGenerator* generator = Generator(style, text, wrapWidth, color);
    if (generator == nullptr)
        return nullptr;
    const Rectf& bounds = generator->GetBounds();
    size = {bounds.width, bounds.height};
    return generator;
}

void DrawText(void* prepared, const Rectf& rect)
{
    Material* material = GetGUITextClipMaterial();
    // Only PrepareText makes these, and no other text is asked for between it and here.
    auto* generator = static_cast<TextMeshGenerator*>(prepared);
    if (material == nullptr || generator == nullptr || !IsGfxDevice())
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTex("_MainTex");
    material->SetColor(colorName, ColorRGBAf{1, 1, 1, 1});
    if (Font* font = generator->GetFont())
        material->SetTexture(mainTex, font->GetTexture2D());
    GfxDevice& device = *GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Vector2f offset = generator->GetAnchorOffset(rect);
    Matrix4x4f moved = view;
    moved.Translate(Vector3f(offset.x, offset.y, 0));
    device.SetViewMatrix(moved);
    // The shader places the clip texture by the mesh's own vertices, which sit before the anchor offset: move
    // the placement with the mesh so centred and right-aligned text is clipped where it is drawn.
    const float* clip = s_ClipPlacement;
    material->SetTextureOffset(ClipTextureName(), clip[2] + offset.x * clip[0], clip[3] + offset.y * clip[1]);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass))
            generator->Render(*channels);
    material->SetTextureOffset(ClipTextureName(), clip[2], clip[3]);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}
} // namespace

void InstallGUIDeviceDrawing()
{
    GUIClipDeviceHooks& clip = GetGUIClipDeviceHooks();
    clip.targetSize = &TargetSize;
    clip.setPixelProjection = &SetPixelProjection;
    clip.setClipPlacement = &SetClipPlacement;
    GUIDrawingHooks& drawing = GetGUIDrawingHooks();
    drawing.drawTexture = &DrawTexture;
    drawing.prepareText = &PrepareText;
    drawing.drawText = &DrawText;
    drawing.textSize = &TextSize;
    drawing.lineHeight = &LineHeight;
    drawing.textureSize = &TextureSize;
    drawing.cursorPosition = &CursorPosition;
    drawing.cursorIndex = &CursorIndex;
    drawing.whiteTexture = &WhiteTexture;
}

void RemoveGUIDeviceDrawing()
{
    GetGUIClipDeviceHooks() = {};
    GetGUIDrawingHooks() = {};
}

} // namespace Orvex
