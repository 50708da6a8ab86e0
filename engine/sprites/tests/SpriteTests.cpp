/*
 * Checks Sprite itself and the path from a sprite's texture to outlines. The first group covers
 * defaults, the serialized layout and round trip, when texture coordinates are computed,
 * rectangles and bounds, and the entries attached to a sprite. The second draws a texture from
 * text rows, points a sprite or a SpriteOutlineRequest at it and checks the paths and mesh that
 * come back in sprite units, along with the clamping of region, detail and extrude. Sprites and
 * textures live in a Held, and the global environment is given the functions that register their
 * classes.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/transfer/SerializeFlags.h"
// After the flags it uses.
#include "engine/core/tests/TransferChecks.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteOutline.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/sprites/tests/OutlineTestSupport.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex;
using namespace Orvex::sprites_test;

// Added during static initialisation, so Google Test sets it up before the first test runs; the
// framework takes ownership, so the pointer is not deleted here.
static auto* const g_Environment = ::testing::AddGlobalTestEnvironment(
    new engine_test::EngineClassesEnvironment({&RegisterTexturesClasses, &RegisterSpritesClasses}));

namespace
{
// Produces an object and destroys it at the end of the scope, also when a fatal check returns
// early. Pointers held elsewhere, such as a sprite's texture, do not extend its life.
template <class T>
struct Held
{
    T* object = ProduceObject<T>();
    ~Held() { DestroySingleObject(object); }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
};

constexpr char kUnreadable[] = "Sprite outline generation failed - could not read texture pixel data. Did you forget "
                               "to make the texture readable?";

// An RGBA32 texture holding the rows as drawn (row 0 of the drawing is row 0 of the data).
void FillTexture(Texture2D& texture, const std::vector<std::string>& rows)
{
    const TexelBlock block = BlockFromRows(rows);
    // A failed check returns from this helper alone, and the calling test goes on. RGBA32 has four
    // bytes per texel, the same layout as the block, so one copy fills the texture.
    ASSERT_TRUE(texture.InitTexture(block.width, block.height, kTexFormatRGBA32));
    std::memcpy(texture.GetRawImageData(), block.rgba.data(), block.rgba.size());
}

const TypeTree* Field(const TypeTree& tree, const char* name)
{
    for (const TypeTree& child : tree.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

// Keeps the order of the children, so the comparisons also fail when two fields are swapped.
std::vector<std::string> ChildNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.emplace_back(child.m_Name.c_str());
    return names;
}

double SignedTriangleArea(const SpriteOutlineResult& r, size_t t)
{
    const Vector3f a = r.meshVertices[r.meshIndices[3 * t]], b = r.meshVertices[r.meshIndices[3 * t + 1]],
                   c = r.meshVertices[r.meshIndices[3 * t + 2]];
    return 0.5 * (double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x));
}

} // namespace

TEST(Sprite, ConstructionDefaultsAndSerializedForm)
{
    Held<Sprite> sprite;
    EXPECT_EQ(sprite->GetPixelsToUnits(), 100.0f);
    EXPECT_EQ(sprite->GetExtrude(), 0u);
    EXPECT_TRUE(sprite->GetRenderData().uvsOutOfDate);
    // The transform holds scale and offset in pairs, x and y for u, z and w for v, so 1 in x and z
    // is a scale of 1.
    EXPECT_EQ(sprite->GetRenderData().uvTransform.x, 1.0f);
    EXPECT_EQ(sprite->GetRenderData().uvTransform.z, 1.0f);

    TypeTree tree;
    GenerateTypeTree(*sprite, tree);
    EXPECT_EQ(tree.m_Type, "Sprite");
    const char* names[] = {"m_Name", "m_Rect", "m_Offset", "m_Border", "m_PixelsToUnits", "m_Extrude", "m_RD"};
    EXPECT_EQ(ChildNames(tree), std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_EQ(Field(tree, "m_Extrude")->m_Type, "unsigned int");
    EXPECT_EQ(Field(tree, "m_Border")->m_Type, "Vector4f");
    const TypeTree& rd = *Field(tree, "m_RD");
    EXPECT_EQ(rd.m_Type, "SpriteRenderData");
    const char* rdNames[] = {"texture",           "vertices",    "indices",    "textureRect",
                             "textureRectOffset", "settingsRaw", "uvTransform"};
    EXPECT_EQ(ChildNames(rd), std::vector<std::string>(std::begin(rdNames), std::end(rdNames)));
    EXPECT_EQ(Field(rd, "texture")->m_Type, "PPtr<Texture2D>");
}

TEST(Sprite, RoundTripKeepsEveryFieldButTheTextureCoordinates)
{
    Held<Sprite> source;
    source->SetRect(Rectf{1, 2, 30, 40});
    source->SetOffset(Vector2f(3, 4));
    source->SetBorder(Vector4f(1, 2, 3, 4));
    source->SetPixelsToUnits(50.0f);
    source->SetExtrude(5);
    SpriteRenderData& rd = source->GetRenderDataForWriting();
    // The first two vertices get non-zero coordinates, so that the zero read back below shows they
    // were dropped and not just never set.
    rd.vertices = {{Vector3f(1, 2, 0), 0.25f, 0.5f}, {Vector3f(3, 4, 0), 0.75f, 1.0f}, {Vector3f(5, 6, 0), 0, 0}};
    rd.indices = {0, 1, 2};
    rd.textureRect = Rectf{4, 5, 6, 7};
    rd.textureRectOffset = Vector2f(1, 1);
    rd.settingsRaw = 0x81;
    rd.uvTransform = Vector4f(2, 3, 4, 5);
    EXPECT_TRUE(TransferRoundTripsExactly(*source));

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    Held<Sprite> loaded;
    ReadObjectFromVector(*loaded, bytes);
    EXPECT_EQ(loaded->GetRect(), (Rectf{1, 2, 30, 40}));
    EXPECT_EQ(loaded->GetBorder().w, 4.0f);
    EXPECT_EQ(loaded->GetExtrude(), 5u);
    const SpriteRenderData& back = loaded->GetRenderData();
    ASSERT_EQ(back.vertices.size(), 3u);
    EXPECT_EQ(back.vertices[1].pos.y, 4.0f);
    EXPECT_EQ(back.vertices[1].u, 0.0f); // not stored
    EXPECT_EQ(back.indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(back.settingsRaw, 0x81u);
    EXPECT_EQ(back.uvTransform.w, 5.0f);
    EXPECT_TRUE(back.uvsOutOfDate);
}

TEST(Sprite, TextureCoordinatesFollowPositionsOnlyWhenAsked)
{
    Held<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(64, 32, kTexFormatRGBA32));

    Held<Sprite> computed;
    SpriteRenderData& rd = computed->GetRenderDataForWriting();
    rd.texture = texture.object;
    rd.settingsRaw = kSpriteSettingsUVFromPositions;
    rd.uvTransform = Vector4f(2, 8, 1, 16);
    rd.vertices = {{Vector3f(4, 8, 0), 0, 0}};
    computed->AwakeAfterLoad(kAwakeFromFile);
    // u = (2 * 4 + 8) / 64 = 0.25 and v = (1 * 8 + 16) / 32 = 0.75: scale and offset work in
    // texels, and the texture size divides the result.
    EXPECT_FLOAT_EQ(rd.vertices[0].u, (2 * 4 + 8) / 64.0f);
    EXPECT_FLOAT_EQ(rd.vertices[0].v, (1 * 8 + 16) / 32.0f);
    EXPECT_FALSE(rd.uvsOutOfDate);

    Held<Sprite> kept;
    SpriteRenderData& keptData = kept->GetRenderDataForWriting();
    keptData.vertices = {{Vector3f(4, 8, 0), 0.3f, 0.7f}};
    kept->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_EQ(keptData.vertices[0].u, 0.3f);
    EXPECT_FALSE(keptData.uvsOutOfDate);

    Held<Sprite> noTexture;
    noTexture->GetRenderDataForWriting().settingsRaw = kSpriteSettingsUVFromPositions;
    noTexture->AwakeAfterLoad(kAwakeFromFile);
    // With no texture there is no size to divide by, so the flag stays set even though the setting
    // asks for coordinates.
    EXPECT_TRUE(noTexture->GetRenderData().uvsOutOfDate);

    // Static, yet it reaches the live sprites: both flags cleared above are set again. rd and
    // keptData still refer to data inside those sprites.
    Sprite::MarkAllUVsOutOfDate();
    EXPECT_TRUE(rd.uvsOutOfDate);
    EXPECT_TRUE(keptData.uvsOutOfDate);
}

TEST(Sprite, RectanglesUVRangesAndBounds)
{
    Held<Sprite> sprite;
    EXPECT_EQ(sprite->GetOuterUV().z, 1.0f);
    EXPECT_EQ(sprite->GetOuterUV().x, 0.0f);
    EXPECT_EQ(sprite->GetInnerUV().w, 1.0f);

    sprite->SetRect(Rectf{0, 0, 200, 100});
    AABB bounds = sprite->GetBounds();
    EXPECT_EQ(bounds.m_Center, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bounds.m_Extent, Vector3f(1.0f, 0.5f, 0.1f));
    sprite->SetOffset(Vector2f(50, 0));
    bounds = sprite->GetBounds(Vector2f(2, 0));
    // The offset of 50 pixels moves the box left by 0.5 and the argument moves it right by 2, so
    // the left edge is -1 - 0.5 + 2 = 0.5.
    EXPECT_FLOAT_EQ(bounds.m_Center.x - bounds.m_Extent.x, 0.5f);

    Held<Texture2D> texture;
    ASSERT_TRUE(texture->InitTexture(64, 32, kTexFormatRGBA32));
    sprite->SetRect(Rectf{0, 0, 20, 10});
    sprite->SetBorder(Vector4f(2, 1, 3, 2));
    SpriteRenderData& rd = sprite->GetRenderDataForWriting();
    rd.texture = texture.object;
    rd.textureRect = Rectf{8, 4, 16, 8};
    rd.textureRectOffset = Vector2f(1, 1);
    const Vector4f outer = sprite->GetOuterUV();
    EXPECT_FLOAT_EQ(outer.x, 8 / 64.0f);
    EXPECT_FLOAT_EQ(outer.w, 12 / 32.0f);
    const Vector4f inner = sprite->GetInnerUV();
    // The border is measured on the 20 x 10 rectangle, but the texture holds 16 x 8 of it,
    // starting 1 in. Each border therefore shrinks by what was trimmed on its side: left 2 - 1 = 1
    // gives 9 / 64, right 3 - 3 = 0 gives 24 / 64, top 2 - 1 = 1 gives 11 / 32.
    EXPECT_FLOAT_EQ(inner.x, (2 + 8 - 1) / 64.0f);
    EXPECT_FLOAT_EQ(inner.y, (1 + 4 - 1) / 32.0f);
    EXPECT_FLOAT_EQ(inner.z, (8 + 16 - (3 - (20 - (16 + 1)))) / 64.0f);
    EXPECT_FLOAT_EQ(inner.w, (4 + 8 - (2 - (10 - (8 + 1)))) / 32.0f);
    const Vector4f padding = sprite->GetPadding();
    EXPECT_EQ(padding.x, 1.0f);
    EXPECT_EQ(padding.z, 20.0f - 17.0f);
    EXPECT_EQ(padding.w, 10.0f - 9.0f);
}

TEST(Sprite, AttachedEntriesAreDetachedWhenTheSpriteDies)
{
    // Declared outside the block so that the entries outlive the sprite, whose end has to clear
    // their pointers.
    SpriteAttachment a, b;
    {
        Held<Sprite> sprite;
        sprite->Attach(a);
        sprite->Attach(b);
        Sprite::Detach(a);
        EXPECT_EQ(a.sprite, nullptr);
        sprite->Attach(a);
        EXPECT_EQ(b.sprite, sprite.object);
    }
    EXPECT_EQ(a.sprite, nullptr);
    EXPECT_EQ(b.sprite, nullptr);
    EXPECT_EQ(a.next, nullptr);
}

TEST(SpriteOutline, RingSpriteGivesTwoPathsAndAMeshWithFlippedWinding)
{
    Held<Texture2D> texture;
    FillTexture(*texture, RingRows(16, 8));
    Held<Sprite> sprite;
    sprite->SetRect(Rectf{0, 0, 16, 16});
    sprite->GetRenderDataForWriting().texture = texture.object;

    std::vector<std::vector<Vector2f>> paths;
    ASSERT_TRUE(sprite->GenerateOutline(1.0f, 0, true, paths));
    ASSERT_EQ(paths.size(), 2u);
    for (const auto& path : paths)
    {
        for (const Vector2f& p : path) // sprite space: centred, in units
        {
            // Half of 16 texels is 8, and the push of 1 makes 9 texels, which is 0.09 units at 100
            // pixels per unit.
            EXPECT_LE(std::fabs(p.x), 0.09f);
            EXPECT_LE(std::fabs(p.y), 0.09f);
        }
    }
    EXPECT_TRUE(sprite->GenerateOutline(1.0f, 0, false, paths));
    EXPECT_EQ(paths.size(), 1u);

    SpriteOutlineRequest request;
    request.rect = sprite->GetRect();
    request.detail = 1.0f;
    SpriteOutlineResult result;
    ASSERT_TRUE(GenerateSpriteOutline(texture.object, request, true, result));
    ASSERT_FALSE(result.meshIndices.empty());
    for (size_t t = 0; t < result.meshIndices.size() / 3; ++t)
    {
        // Mesh triangles are wound negative here, while a solid outline from the generator has a
        // positive area.
        EXPECT_LT(SignedTriangleArea(result, t), 0.0) << t;
        const Vector3f& a = result.meshVertices[result.meshIndices[3 * t]];
        const Vector3f& b = result.meshVertices[result.meshIndices[3 * t + 1]];
        const Vector3f& c = result.meshVertices[result.meshIndices[3 * t + 2]];
        const float cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3;
        // The hole is 8 texels wide, 0.04 units either side of the centre, so a centroid within
        // 0.02 is well inside it.
        EXPECT_FALSE(std::fabs(cx) < 0.02f && std::fabs(cy) < 0.02f) << "triangle " << t << " in the hole";
        EXPECT_EQ(a.z, 0.0f);
    }
}

TEST(SpriteOutline, PolygonPathsFromASpriteReplaceTheListAndFollowTheOffset)
{
    Held<Texture2D> texture;
    FillTexture(*texture, RingRows(16, 8));
    Held<Sprite> sprite;
    sprite->SetRect(Rectf{0, 0, 16, 16});
    sprite->GetRenderDataForWriting().texture = texture.object;
    std::vector<std::vector<Vector2f>> traced;
    // The baseline takes the same arguments as the polygon call below, because the points are
    // compared exactly after adding the offset.
    ASSERT_TRUE(sprite->GenerateOutline(0.25f, 200, true, traced));
    ASSERT_EQ(traced.size(), 2u);

    // The polygon's default square goes; the ring's two paths come in, moved.
    std::vector<std::vector<Vector2f>> paths{{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)}};
    ASSERT_TRUE(GeneratePolygonPathsFromSprite(*sprite, Vector2f(1, -2), 0.25f, 200, true, paths));
    ASSERT_EQ(paths.size(), traced.size());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        ASSERT_EQ(paths[i].size(), traced[i].size()) << i;
        for (size_t k = 0; k < paths[i].size(); ++k)
            EXPECT_EQ(paths[i][k], traced[i][k] + Vector2f(1, -2)) << i << " " << k;
    }
    ASSERT_TRUE(GeneratePolygonPathsFromSprite(*sprite, Vector2f(0, 0), 0.25f, 200, false, paths));
    EXPECT_EQ(paths.size(), 1u) << "no holes asked for";

    Held<Texture2D> unreadable;
    Held<Sprite> broken;
    broken->SetRect(Rectf{0, 0, 8, 8});
    broken->GetRenderDataForWriting().texture = unreadable.object;
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    // Failure empties the list too, so the path from the call before does not remain.
    EXPECT_FALSE(GeneratePolygonPathsFromSprite(*broken, Vector2f(1, 1), 0.25f, 200, true, paths));
    EXPECT_TRUE(paths.empty());
}

TEST(SpriteOutline, RegionIsClampedToTheTextureAndBoundsGiveTheOrigin)
{
    Held<Texture2D> texture;
    FillTexture(*texture, std::vector<std::string>(16, std::string(32, '#')));
    SpriteOutlineRequest request;
    // The near corner rounds down and the far one up: 30.5 gives 31 and 11.1 gives 12.
    request.rect = Rectf{10.5f, 3.2f, 20.0f, 7.9f}; // region (10, 3) .. (31, 12)
    SpriteOutlineResult result;
    ASSERT_TRUE(GenerateSpriteOutline(texture.object, request, false, result));
    EXPECT_FLOAT_EQ(result.bounds.x, 100.0f);
    // This is the region's centre in texels: 10 + 21 / 2 = 20.5 in x and 3 + 9 / 2 = 7.5 in y,
    // once the fractions 0.5 and 0.2 of the rectangle's corner are taken off.
    EXPECT_FLOAT_EQ(result.bounds.y, 21 / 2.0f - 0.5f + 10.5f);
    EXPECT_FLOAT_EQ(result.bounds.w, 9 / 2.0f - 0.2f + 3.2f);
    ASSERT_EQ(result.paths.size(), 1u);

    // A rectangle reaching outside the texture on every side reads only inside it.
    request.rect = Rectf{-20.0f, -20.0f, 100.0f, 100.0f};
    ASSERT_TRUE(GenerateSpriteOutline(texture.object, request, false, result));
    EXPECT_EQ(result.paths.size(), 1u);
    // This rectangle starts beyond the texture's width of 32, so nothing is left to read; that is
    // an empty result and not a failure.
    request.rect = Rectf{40.0f, 0.0f, 10.0f, 10.0f};
    ASSERT_TRUE(GenerateSpriteOutline(texture.object, request, false, result));
    EXPECT_TRUE(result.paths.empty());
}

TEST(SpriteOutline, ExtrudeAndDetailAreClamped)
{
    Held<Texture2D> texture;
    std::vector<std::string> rows(64, std::string(64, '.'));
    // Leaving out every seventh diagonal gives the patch a ragged edge, so that a change in detail
    // or extrude shows in the outline.
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x)
            rows[y][x] = (x + y) % 7 == 0 ? '.' : '#';
    FillTexture(*texture, rows);
    auto paths = [&](float detail, uint32_t extrude)
    {
        SpriteOutlineRequest request;
        request.rect = Rectf{0, 0, 64, 64};
        request.detail = detail;
        request.extrude = extrude;
        SpriteOutlineResult result;
        EXPECT_TRUE(GenerateSpriteOutline(texture.object, request, false, result));
        return result.paths;
    };
    auto same = [](const std::vector<std::vector<Vector2f>>& a, const std::vector<std::vector<Vector2f>>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    };
    // Extrude is held to 1..32, so 40 acts as 32 and 0 as 1, and a detail of 1.5 acts as 1. The
    // unequal pairs show that values inside the range still matter, without which the equal ones
    // would prove little.
    EXPECT_TRUE(same(paths(0.5f, 40), paths(0.5f, 32)));
    EXPECT_FALSE(same(paths(0.5f, 31), paths(0.5f, 32)));
    EXPECT_TRUE(same(paths(0.5f, 0), paths(0.5f, 1)));
    EXPECT_TRUE(same(paths(1.5f, 1), paths(1.0f, 1)));
    EXPECT_FALSE(same(paths(0.0f, 1), paths(1.0f, 1)));
}

TEST(SpriteOutline, UnreadableTextureIsReportedAndLeavesNoPath)
{
    Held<Texture2D> texture; // no texel data
    Held<Sprite> sprite;
    sprite->SetRect(Rectf{0, 0, 8, 8});
    sprite->GetRenderDataForWriting().texture = texture.object;
    std::vector<std::vector<Vector2f>> paths{{Vector2f(1, 1)}};
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(sprite->GenerateOutline(0.25f, 200, true, paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(capture.EntriesContaining(kUnreadable), 1u);

    Held<Sprite> noTexture;
    // A sprite with no texture has nothing to trace, which counts as success with no paths, unlike
    // a texture whose texels cannot be read.
    EXPECT_TRUE(noTexture->GenerateOutline(0.25f, 200, true, paths));
    EXPECT_TRUE(paths.empty());
}
