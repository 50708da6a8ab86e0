/*
 * Tests the cache of laid out texts and the component that draws from it. TextMeshGenerator::Get
 * returns the entry for a request, making it when there is none, and GarbageCollect drops entries
 * by the frame they were last used in. A TextMesh takes its entry's mesh, scales it, turns y
 * upwards and rebuilds when a value changes. The cache is shared by the whole process and its
 * entries refer to fonts, so it is flushed before a font goes away.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/tests/TextTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
// Sets text and font and leaves the rest at the defaults, so a test changes only the field it is
// about.
TextMeshRequest Request(const char* text, Font* font)
{
    TextMeshRequest request;
    request.text = UTF16String(text);
    request.font = font;
    return request;
}

class TextMeshCacheTest : public ::testing::Test
{
protected:
    // The destructor's body runs before the members are destroyed, so the cache is emptied while
    // the font still exists.
    ~TextMeshCacheTest() override { TextMeshGenerator::Flush(); }
    text_test::DynamicFont dynamic{"DejaVuSans.ttf", 16};
};

int g_RendererCalls = 0;
const TextMesh* g_LastMesh = nullptr;
// Kept at namespace scope so that it outlives the stretch in which the fixture has its address
// installed.
const TextMeshRendererHooks kRecordingRenderer{[](Component&, TextMesh& mesh)
                                               {
                                                   ++g_RendererCalls;
                                                   g_LastMesh = &mesh;
                                               }};
} // namespace

TEST_F(TextMeshCacheTest, EntriesDieAtTheSixthFrameWithoutUse)
{
    // Made in frame 100 and asked for again in it.
    TextMeshGenerator::Get(Request("frame", dynamic.font), 100);
    // The second request matters: an entry asked for only once is dropped by the next collection,
    // whatever its age.
    TextMeshGenerator::Get(Request("frame", dynamic.font), 100);
    TextMeshGenerator::GarbageCollect(100);
    // Frame 105 is five frames after the last use and keeps the entry; 106 is the sixth and
    // removes it.
    TextMeshGenerator::GarbageCollect(105);
    EXPECT_EQ(1, TextMeshGenerator::GetCacheSize());
    TextMeshGenerator::GarbageCollect(106);
    EXPECT_EQ(0, TextMeshGenerator::GetCacheSize());
}

TEST_F(TextMeshCacheTest, NewEntriesSurviveOnlyWhenAskedForAgain)
{
    TextMeshGenerator::Get(Request("new", dynamic.font), 50);
    // Collected in the very frame it was made in, because nothing asked for it a second time.
    TextMeshGenerator::GarbageCollect(50);
    EXPECT_EQ(0, TextMeshGenerator::GetCacheSize());
}

TEST_F(TextMeshCacheTest, EveryColourByteMakesItsOwnEntry)
{
    TextMeshRequest a = Request("colour", dynamic.font);
    TextMeshRequest b = a;
    // One step of alpha is enough to tell two requests apart; nothing else differs from a.
    b.color.a = 254;
    TextMeshGenerator* first = TextMeshGenerator::Get(a, 1);
    EXPECT_NE(first, TextMeshGenerator::Get(b, 1));
    EXPECT_EQ(first, TextMeshGenerator::Get(a, 1));
    EXPECT_EQ(2, TextMeshGenerator::GetCacheSize());
}

// A request for any anchor takes the first entry made of its text; entries
// that differ in text, size, style, colour or wrap width stay apart; a
// collected entry is not found.
TEST_F(TextMeshCacheTest, LookUpsTakeTheFirstMatchAndForgetCollectedEntries)
{
    // Anchors 4 and 0 name real places, while 9 accepts an entry with any anchor.
    TextMeshRequest centred = Request("same", dynamic.font);
    centred.anchor = 4;
    TextMeshRequest topLeft = centred;
    topLeft.anchor = 0;
    TextMeshRequest any = centred;
    any.anchor = 9;
    TextMeshGenerator* first = TextMeshGenerator::Get(centred, 1);
    TextMeshGenerator* second = TextMeshGenerator::Get(topLeft, 1);
    EXPECT_NE(first, second);
    // Both entries match this request; the older one wins.
    EXPECT_EQ(first, TextMeshGenerator::Get(any, 1));

    struct Variant
    {
        const char* what;
        const char* text;
        int fontSize, fontStyle;
        std::uint8_t alpha;
        float wrapWidth;
    };
    // Each row differs from "same" with size 0, style 0, alpha 255 and no wrapping in one field.
    const Variant variants[] = {{"text", "Same", 0, 0, 255, 0},   {"longer text", "same ", 0, 0, 255, 0},
                                {"size", "same", 20, 0, 255, 0},  {"style", "same", 0, 1, 255, 0},
                                {"colour", "same", 0, 0, 254, 0}, {"wrap width", "same", 0, 0, 255, 100}};
    for (const Variant& v : variants)
    {
        // Built from the any-anchor request, so the anchor cannot be what keeps a variant apart
        // from the first two entries.
        TextMeshRequest other = any;
        other.text = UTF16String(v.text);
        other.fontSize = v.fontSize;
        other.fontStyle = v.fontStyle;
        other.color.a = v.alpha;
        other.wrapWidth = v.wrapWidth;
        TextMeshGenerator* entry = TextMeshGenerator::Get(other, 1);
        EXPECT_NE(entry, first) << v.what;
        EXPECT_NE(entry, second) << v.what;
        EXPECT_EQ(entry, TextMeshGenerator::Get(other, 1)) << v.what;
    }
    // Two anchors plus six variants. The repeated lookups added nothing.
    EXPECT_EQ(8, TextMeshGenerator::GetCacheSize());
    // A negative zero wrap width is the same width as zero.
    TextMeshRequest negativeZero = centred;
    // Negative zero equals zero when compared as a number but has other bits, so a lookup that
    // went by the raw bytes would miss the entry.
    negativeZero.wrapWidth = -0.0f;
    EXPECT_EQ(first, TextMeshGenerator::Get(negativeZero, 1));

    // Only the top-left entry is used again: the rest go, and it answers for any anchor.
    TextMeshGenerator::Get(topLeft, 10);
    TextMeshGenerator::GarbageCollect(10);
    EXPECT_EQ(1, TextMeshGenerator::GetCacheSize());
    EXPECT_EQ(second, TextMeshGenerator::Get(any, 10));
    TextMeshGenerator* again = TextMeshGenerator::Get(centred, 10);
    // Compared with second and not with first: first has been collected, and a new entry may be
    // given its old address.
    EXPECT_NE(again, second);
    EXPECT_EQ(2, TextMeshGenerator::GetCacheSize());
    // The new entry must be found like any other after the collection.
    EXPECT_EQ(again, TextMeshGenerator::Get(centred, 10));
}

TEST_F(TextMeshCacheTest, StaticFontOverridesWarnOnceAndHitTheSameEntry)
{
    Font* font = text_test::MakeStaticFont(16, 20);
    TextMeshRequest request = Request("static", font);
    // A static font cannot change its size, so the override is dropped with a warning. The second
    // request must be treated the same way to reach the same entry.
    request.fontSize = 20;
    engine_test::ConsoleCapture console;
    TextMeshGenerator* first = TextMeshGenerator::Get(request, 1);
    EXPECT_EQ(first, TextMeshGenerator::Get(request, 1));
    // Two requests, one warning.
    EXPECT_EQ(1, console.Count("Font size and style overrides are only supported for dynamic fonts."));
    // Flushed here because this font is destroyed inside the test, before the fixture's own flush.
    TextMeshGenerator::Flush();
    DestroySingleObject(font);
}

TEST_F(TextMeshCacheTest, CursorQueriesClampAndFindLines)
{
    TextMeshRequest request = Request("ab\ncd", dynamic.font);
    request.pixelCorrect = true;
    const TextMeshGenerator* entry = TextMeshGenerator::Get(request, 1);
    const Rectf rect{0, 0, 100, 100};
    // Positions below 0 count as 0, and those past the end as the last one.
    EXPECT_EQ(entry->GetCursorPosition(rect, 0).x, entry->GetCursorPosition(rect, -3).x);
    const Vector2f end = entry->GetCursorPosition(rect, 99);
    EXPECT_EQ(entry->GetCursorPositions().back().y, end.y);
    const Vector2f b = entry->GetCursorPosition(rect, 2);
    // A point far right of the first line gives index 2, behind the b and before the line break,
    // and not index 3 on the next line.
    EXPECT_EQ(2, entry->GetCursorIndex(rect, Vector2f(b.x + 50, b.y + 1)));
    // A point above the text falls to its start.
    EXPECT_EQ(0, entry->GetCursorIndex(rect, Vector2f(0, -30)));
    // Five characters, the line break among them, and the quad at the end make six quads, or 24
    // vertices; 24 / 4 - 2 is 4.
    EXPECT_EQ(4, entry->GetMesh().vertices.size() / 4 - 2);
}

class TextMeshComponentTest : public TextMeshCacheTest
{
protected:
    TextMeshComponentTest()
    {
        g_RendererCalls = 0;
        SetTextMeshRendererHooks(&kRecordingRenderer);
    }
    // Runs before the base destructor, so the hooks are removed first, then the cache is flushed
    // and last the font is destroyed.
    ~TextMeshComponentTest() override { SetTextMeshRendererHooks(nullptr); }
};

TEST_F(TextMeshComponentTest, EmptyTextGivesFourVerticesAndNoTriangles)
{
    TextMesh* mesh = ProduceObject<TextMesh>();
    mesh->Reset();
    mesh->SetFont(dynamic.font);
    // The single quad is the one that stands at the end of a text; it has no area to draw, hence
    // no indices.
    EXPECT_EQ(4u, mesh->GetMesh().vertices.size());
    EXPECT_EQ(0, mesh->GetMesh().GetTotalIndexCount());
    DestroySingleObject(mesh);
}

TEST_F(TextMeshComponentTest, OnlyChangedValuesRebuild)
{
    TextMesh* mesh = ProduceObject<TextMesh>();
    mesh->Reset();
    mesh->SetFont(dynamic.font);
    mesh->SetText("Hello");
    const int rebuilds = mesh->GetRebuildCount();
    mesh->SetText("Hello");
    // Opaque white is the colour the mesh already has after Reset, so setting it changes nothing.
    mesh->SetColor(ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(rebuilds, mesh->GetRebuildCount());
    // One step of blue is a change and costs exactly one rebuild.
    mesh->SetColor(ColorRGBA32(255, 255, 254, 255));
    EXPECT_EQ(rebuilds + 1, mesh->GetRebuildCount());
    DestroySingleObject(mesh);
}

TEST_F(TextMeshComponentTest, AnchorPlacesTheTextBlockAtTheOrigin)
{
    TextMesh* mesh = ProduceObject<TextMesh>();
    mesh->Reset();
    mesh->SetFont(dynamic.font);
    // Set before the text, so that the mesh built for the text uses this scale.
    dynamic.font->SetPixelScale(1.0f);
    mesh->SetText("Hello");
    const AABB upperLeft = mesh->GetMesh().bounds;
    // Upper left corner at the origin: the block lies right of and below it (y up).
    EXPECT_NEAR(0.0f, upperLeft.m_Center.x - upperLeft.m_Extent.x, 1e-3f);
    EXPECT_NEAR(0.0f, upperLeft.m_Center.y + upperLeft.m_Extent.y, 1e-3f);
    // Anchor 4 is the middle of the block, so the centre of its bounds moves to the origin.
    mesh->SetAnchor(4);
    mesh->SetAlignment(1);
    mesh->ApplyToMesh();
    const AABB centre = mesh->GetMesh().bounds;
    EXPECT_NEAR(0.0f, centre.m_Center.x, 1e-3f);
    EXPECT_NEAR(0.0f, centre.m_Center.y, 1e-3f);
    DestroySingleObject(mesh);
}

TEST_F(TextMeshComponentTest, CharacterSizeScalesByThePixelScaleAndFlipsY)
{
    TextMesh* mesh = ProduceObject<TextMesh>();
    mesh->Reset();
    mesh->SetFont(dynamic.font);
    dynamic.font->SetPixelScale(0.1f);
    mesh->SetText("H");
    // Asks for the text that the mesh has just laid out, to read the positions before scaling.
    const TextMeshGenerator* entry = TextMeshGenerator::Get(Request("H", dynamic.font));
    mesh->SetCharacterSize(2.0f);
    const Vector3f source = entry->GetMesh().vertices[0].position;
    const Vector3f scaled = mesh->GetMesh().vertices[0].position;
    // Pixel scale 0.1 times character size 2 gives the factor 0.2.
    EXPECT_NEAR(source.x * 0.2f, scaled.x, 1e-4f);
    // The cached layout counts y downwards and the mesh upwards, so the sign changes as well.
    EXPECT_NEAR(-source.y * 0.2f, scaled.y, 1e-4f);
    DestroySingleObject(mesh);
}
