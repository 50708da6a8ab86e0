// GUI drawing on a real off-screen OpenGL ES device with the GUI's own
// shaders from the sample content, compared with the reference pictures
// beside this file: a GUITexture drawn by its camera's GUI layer, textured
// rectangles snapped to pixels and sliced, and a style's background and
// label in its three button states. Each run leaves its frames in the
// build's frames folder; after a deliberate change of the picture, copy the
// frame over the reference (or run with ORVEX_UPDATE_REFERENCE_IMAGES set,
// a run that fails for having redrawn them).

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/gui/GUIControls.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/GUIResources.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/GUITextureDrawing.h"
#include "engine/gui/tests/GUITestSupport.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/TextModule.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tools/imagecompare/ImageCompare.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kSize = 128;
constexpr int kTolerance = 8;

using Pixel = std::vector<int>;
const Pixel kBackground = {20, 30, 60, 255};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses, &RegisterRenderClasses,
     &RegisterGUIClasses, &RegisterPlayerClassCallbacks}));

ColorRGBAf BackgroundColor()
{
    return {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1};
}

class GUIFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetWorkingDirectory(m_Home.Path());
        CreatePersistentManager();
        StartTexturesModule();
        StartTextModule();
        StartShadersModule();
        StartRenderModule();
        StartGUIModule();
        std::string error;
        if (!m_Gfx.Start(3, kSize, kSize, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kSize), float(kSize)});
        GetScreenManager().SetScreenSize(kSize, kSize);
        SetFontTextureDeviceHooks(&GfxFontTextureDeviceHooks());
        for (const char* name : {"Internal-GUITexture", "Internal-GUITextureClip", "Internal-GUITextureClipText"})
            ASSERT_TRUE(LoadShader(name)) << name;
        InitGUIManager();
        GetGUIHotState().hotControl = 0;
        m_Started = true;
    }

    void TearDown() override
    {
        if (m_Started)
        {
            CleanupGUIManager();
            // The GUI keeps its clip texture for the process, but its pixels live on this test's
            // device: the next test's device gets one of its own.
            DestroySingleObject(InitializeGUIClipTexture());
            SetFontTextureDeviceHooks(nullptr);
            TextMeshGenerator::Flush();
        }
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            DestroySingleObject(*it);
        ShutdownGUIModule();
        ShutdownRenderModule();
        ShutdownShadersModule();
        ShutdownTextModule();
        ShutdownTexturesModule();
        DestroyPersistentManager();
        m_Gfx.Stop();
    }

    bool LoadShader(const char* name)
    {
        std::string text;
        if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + name + ".shader"))
            return false;
        Shader* shader = Asset<Shader>(kMemShader);
        shader->SetScriptText(text);
        return true;
    }

    template <class T>
    T* Asset(MemoryLabel label)
    {
        T* asset = ProduceObject<T>(label);
        m_Assets.push_back(asset);
        return asset;
    }

    // A point-filtered texture; pixel(x, y) gives each texel, rows from the bottom.
    template <class PixelFunction>
    Texture2D* MakeTexture(int width, int height, PixelFunction pixel)
    {
        Texture2D* texture = Asset<Texture2D>(kMemTexture);
        texture->Reset();
        texture->InitTexture(width, height, kTexFormatRGBA32);
        std::uint8_t* data = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const ColorRGBA32 c = pixel(x, y);
                std::uint8_t* p = data + (y * width + x) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        texture->SetFilterMode(0);
        texture->UploadTexture(true);
        return texture;
    }

    Texture2D* Solid(ColorRGBA32 color)
    {
        return MakeTexture(4, 4, [&](int, int) { return color; });
    }

    // DejaVu Sans from the system fonts, as the GUI's default font.
    Font* UseDefaultFont(int size)
    {
        std::vector<std::string> files;
        FindSystemFontFiles(files);
        std::string bytes;
        for (const std::string& path : files)
            if (GetLastPathNameComponent(path) == "DejaVuSans.ttf" && ReadFileToString(bytes, path))
                break;
        if (bytes.empty())
            return nullptr;
        Font* font = Asset<Font>(kMemFont);
        font->Reset();
        font->SetConvertCase(kFontDynamic);
        font->SetFontSize(size);
        font->SetLineSpacingValue(float(size));
        font->SetCharacterSpacing(1);
        font->SetFontNames({"DejaVu Sans"});
        font->SetFontData(std::vector<char>(bytes.begin(), bytes.end()));
        font->SetTexture(Asset<Texture2D>(kMemTexture));
        font->SetAscent(float(size) * 0.76f);
        font->AwakeAfterLoad(kAwakeCreatedOrCloned);
        SetGUIDefaultFont(font);
        return font;
    }

    void Clear()
    {
        GfxDevice& device = *GetGfxDevice();
        device.BeginFrame();
        device.SetViewport(0, 0, kSize, kSize);
        device.Clear(kGfxClearColor | kGfxClearDepth, BackgroundColor(), 1, 0);
    }

    // GUI space: pixels with y down from the top-left corner.
    void LoadGUIProjection()
    {
        Matrix4x4f projection, identity;
        projection.SetOrtho(0, kSize, kSize, 0, -1, 100);
        identity.SetIdentity();
        GfxDevice& device = *GetGfxDevice();
        device.SetViewport(0, 0, kSize, kSize);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
    }

    // Rows top-down.
    RgbaImage ReadFrame()
    {
        GetGfxDevice()->EndFrame();
        RgbaImage image;
        image.width = image.height = kSize;
        image.pixels.resize(std::size_t(kSize) * kSize * 4);
        std::vector<std::uint8_t> bottomUp(image.pixels.size());
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        const std::size_t row = std::size_t(kSize) * 4;
        for (int y = 0; y < kSize; ++y)
            std::copy_n(&bottomUp[(kSize - 1 - y) * row], row, &image.pixels[y * row]);
        return image;
    }

    // (x, y) from the top-left corner.
    static Pixel At(const RgbaImage& image, int x, int y)
    {
        const std::uint8_t* p = &image.pixels[(std::size_t(y) * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void ExpectMatchesReference(const RgbaImage& frame, const std::string& name)
    {
        std::string error;
        const std::string reference = std::string(ORVEX_GUI_REFERENCE_DIR) + "/" + name;
        if (std::getenv("ORVEX_UPDATE_REFERENCE_IMAGES") != nullptr)
        {
            // A redrawing run compares the frame with itself: it must not pass as a check.
            ASSERT_TRUE(WriteRgbaImage(reference, frame, error)) << error;
            ADD_FAILURE() << "redrew " << reference
                          << ": look at it, then run again without ORVEX_UPDATE_REFERENCE_IMAGES";
        }
        MakeDirectoryTree(ORVEX_GUI_FRAME_DIR);
        const std::string framePath = std::string(ORVEX_GUI_FRAME_DIR) + "/" + name;
        ASSERT_TRUE(WriteRgbaImage(framePath, frame, error)) << error;
        RgbaImage expected;
        ASSERT_TRUE(ReadRgbaImage(reference, expected, error)) << error << "; this frame is " << framePath;
        const ImageDifference difference = CompareImages(expected, frame, kTolerance);
        if (!difference.Matches())
            WriteRgbaImage(framePath + ".differences.png", MarkDifferences(expected, frame, kTolerance), error);
        EXPECT_TRUE(difference.Matches())
            << DescribeDifference(difference, kTolerance) << "; this frame is " << framePath;
    }

    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
    bool m_Started = false;
};

TEST_F(GUIFrameTest, GUITextureAtTheCentreWithAnInsetDrawsACentredSquare)
{
    GameObject& cameraObject = engine_test::NewGameObject("camera");
    m_Objects.push_back(&cameraObject);
    Camera& camera = engine_test::AddNew<Camera>(cameraObject);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(BackgroundColor());
    engine_test::AddNew<GUILayer>(cameraObject);

    GameObject& logo = engine_test::NewGameObject("logo");
    m_Objects.push_back(&logo);
    logo.QueryTransform()->SetPosition(Vector3f(0.5f, 0.5f, 0));
    logo.QueryTransform()->SetLocalScale(Vector3f(0, 0, 1));
    GUITexture& element = engine_test::AddNew<GUITexture>(logo);
    element.SetTexture(Solid(ColorRGBA32(255, 0, 0, 255)));
    element.SetPixelInset({-32, -32, 64, 64});

    GetGfxDevice()->BeginFrame();
    RenderFrameCameras();
    const RgbaImage frame = ReadFrame();
    EXPECT_EQ(At(frame, 32, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 95, 95), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 31, 64), kBackground);
    EXPECT_EQ(At(frame, 96, 64), kBackground);
    EXPECT_EQ(At(frame, 64, 96), kBackground);
    ExpectMatchesReference(frame, "gui-texture-centred.png");
}

// A 100 x 50 texture on a device that cannot sample it at that size is padded
// to 128 x 64: GUI textures sample the part its data fills, at the mip level
// the global texture limit shows when it has mipmaps.
TEST_F(GUIFrameTest, PaddedTexturesAreSampledOverTheirDataInTheElementsOwnSheet)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int npot = caps.npotTextureLevel;
    const int limit = Texture::GetMasterTextureLimit();
    struct Case
    {
        const char* what;
        int npotLevel, width, height, flags, limit;
        Vector2f scale;
    };
    const Case cases[] = {
        {"padded", 0, 100, 50, 0, 0, {0.78125f, 0.78125f}},
        {"padded, mipmapped, limit 3", 0, 100, 50, kTextureCreateMipMaps, 3, {0.75f, 0.75f}},
        {"sampled at its own size", 2, 100, 50, 0, 0, {1, 1}},
        {"a power of two", 0, 64, 32, 0, 0, {1, 1}},
    };
    for (const Case& c : cases)
    {
        caps.npotTextureLevel = c.npotLevel;
        Texture::SetMasterTextureLimit(c.limit, false);
        Texture2D* texture = Asset<Texture2D>(kMemTexture);
        ASSERT_TRUE(texture->InitTexture(c.width, c.height, kTexFormatRGBA32, c.flags)) << c.what;
        const Vector2f scale = GetGUITexturePaddedScale(*texture);
        EXPECT_FLOAT_EQ(scale.x, c.scale.x) << c.what;
        EXPECT_FLOAT_EQ(scale.y, c.scale.y) << c.what;

        GameObject& object = engine_test::NewGameObject("element");
        m_Objects.push_back(&object);
        GUITexture& element = engine_test::AddNew<GUITexture>(object);
        element.SetTexture(texture);
        ASSERT_NE(element.GetPropertySheet(), nullptr) << c.what;
        EXPECT_FLOAT_EQ(element.GetSheetTextureScale().x, c.scale.x) << c.what;
        EXPECT_FLOAT_EQ(element.GetSheetTextureScale().y, c.scale.y) << c.what;
        const Veltrace::TexturePropertyValue* bound =
            element.GetPropertySheet()->FindTextureValue(FastPropertyName("_MainTex").id);
        ASSERT_NE(bound, nullptr) << c.what;
        EXPECT_EQ(bound->textureID, texture->GetTextureID()) << c.what << ": the element's own texture";
        ASSERT_NE(bound->scaleOffsetVector, nullptr) << c.what;
        EXPECT_FLOAT_EQ(bound->scaleOffsetVector->x, c.scale.x) << c.what;
    }
    caps.npotTextureLevel = npot;
    Texture::SetMasterTextureLimit(limit, false);
}

TEST_F(GUIFrameTest, TexturedRectsSnapHalvesUpAndKeepTheirSlicedBorders)
{
    Clear();
    LoadGUIProjection();
    // Mid-grey is the GUI texture shader's neutral tint.
    const ColorRGBA32 neutral(128, 128, 128, 128);
    DrawGUITextureSimple({10.5f, 4, 9.9f, 8}, Solid(ColorRGBA32(255, 255, 255, 255)), neutral, nullptr);
    // A 4x4 texture: a one-texel red ring around green, sliced with one-pixel borders.
    Texture2D* ring = MakeTexture(4, 4,
                                  [](int x, int y)
                                  {
                                      const bool edge = x == 0 || y == 0 || x == 3 || y == 3;
                                      return edge ? ColorRGBA32(255, 0, 0, 255) : ColorRGBA32(0, 255, 0, 255);
                                  });
    DrawGUITexture({40, 40, 48, 32}, ring, {0, 0, 1, 1}, 1, 1, 1, 1, neutral, nullptr);
    const RgbaImage frame = ReadFrame();

    // x 10.5 and width 9.9: edges at 11 and 20.
    EXPECT_EQ(At(frame, 10, 8), kBackground);
    EXPECT_EQ(At(frame, 11, 8), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(frame, 19, 8), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(frame, 20, 8), kBackground);
    // The slices: a one-pixel red edge all round, green inside.
    EXPECT_EQ(At(frame, 40, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 87, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 60, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 60, 71), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 41, 41), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 86, 70), (Pixel{0, 255, 0, 255}));
    ExpectMatchesReference(frame, "gui-textured-rects.png");
}

TEST_F(GUIFrameTest, StyleBackgroundAndLabelInNormalHoverAndActiveStates)
{
    ASSERT_NE(UseDefaultFont(16), nullptr) << "DejaVuSans.ttf not found among the system fonts";
    GUIStyle style;
    style.states[GUIStyle::kNormal].background = Solid(ColorRGBA32(90, 90, 90, 255))->GetInstanceID();
    style.states[GUIStyle::kHover].background = Solid(ColorRGBA32(40, 110, 200, 255))->GetInstanceID();
    style.states[GUIStyle::kActive].background = Solid(ColorRGBA32(200, 60, 40, 255))->GetInstanceID();
    for (GUIStyleState& state : style.states)
        state.textColor = {1, 1, 1, 1};
    style.alignment = 4;
    const Rectf button{16, 40, 96, 40};
    NativeGUIContent content;
    content.text = UTF16String("Press");

    gui_test::TestReceiver receiver;
    receiver.onGUI = [&](GUIState& s) { DoGUIButton(s, button, content, style); };
    GetGUIManager()->AddNativeReceiver(receiver.AsReceiver());

    struct Case
    {
        const char* reference;
        float x, y;
        bool pressed;
        Pixel corner;
    };
    const Case cases[] = {
        {"gui-style-normal.png", 2, 2, false, {90, 90, 90, 255}},
        {"gui-style-hover.png", 30, 50, false, {40, 110, 200, 255}},
        {"gui-style-active.png", 30, 50, true, {200, 60, 40, 255}},
    };
    for (const Case& c : cases)
    {
        if (c.pressed)
        {
            GUIInputEvent press = gui_test::MakeEvent(GUIInputEvent::kButtonPress, c.x, c.y);
            GetGUIManager()->DoGUIEvent(press, true);
            ASSERT_NE(GetGUIHotState().hotControl, 0);
        }
        Clear();
        GUIInputEvent repaint = gui_test::MakeEvent(GUIInputEvent::kRepaintPass, c.x, c.y);
        GetGUIManager()->DoGUIEvent(repaint, false);
        const RgbaImage frame = ReadFrame();
        EXPECT_EQ(At(frame, 17, 41), c.corner) << c.reference;
        EXPECT_EQ(At(frame, 15, 41), kBackground) << c.reference;
        // Some white label pixel in the middle.
        int white = 0;
        for (int y = 50; y < 70; ++y)
            for (int x = 40; x < 88; ++x)
                white += At(frame, x, y)[0] > 240 && At(frame, x, y)[1] > 240 ? 1 : 0;
        EXPECT_GT(white, 10) << c.reference;
        ExpectMatchesReference(frame, c.reference);
    }
}

// The GUI's materials are kept between draws: the same one answers while it
// lives, and one destroyed (its memory free for the next material) is made again.
TEST_F(GUIFrameTest, AKeptGUIMaterialAnswersWhileItLivesAndIsMadeAgainOnceDestroyed)
{
    Material* first = GetGUITextureMaterial();
    ASSERT_NE(first, nullptr);
    Shader* shader = first->GetShader();
    EXPECT_EQ(GetGUITextureMaterial(), first);
    EXPECT_NE(GetGUITextClipMaterial(), first);

    const int firstID = first->GetInstanceID();
    DestroySingleObject(first);
    Material* second = GetGUITextureMaterial();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstID);
    EXPECT_EQ(InstanceIDToObject(second->GetInstanceID()), second);
    EXPECT_EQ(second->GetShader(), shader);
    EXPECT_EQ(GetGUITextureMaterial(), second);
}

// The texture shader every textured draw asks for is kept too: the same one
// answers while it lives, and once it is destroyed the one made in its place
// is found, never the freed one.
TEST_F(GUIFrameTest, TheKeptGUITextureShaderAnswersWhileItLivesAndIsFoundAgainOnceDestroyed)
{
    Shader* first = GetGUITextureShader();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetGUITextureShader(), first);

    const int firstID = first->GetInstanceID();
    m_Assets.erase(std::find(m_Assets.begin(), m_Assets.end(), static_cast<Object*>(first)));
    DestroySingleObject(first);
    ASSERT_TRUE(LoadShader("Internal-GUITexture"));
    Shader* second = GetGUITextureShader();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstID);
    EXPECT_EQ(InstanceIDToObject(second->GetInstanceID()), second);
    EXPECT_EQ(GetGUITextureShader(), second);
}

// A clip set again to the same rect still reaches a GUI material made since
// the last one: the one it was applied to went.
TEST_F(GUIFrameTest, AClipSetAgainReachesAGUIMaterialMadeSinceItWasApplied)
{
    const FastPropertyName clipName("_GUIClipTexture");
    const Rectf rect{10, 20, 40, 30};
    SetGUIClipTextureRect(rect);
    Texture2D* clip = InitializeGUIClipTexture();
    Material* first = GetGUIBlendMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTexture(clipName), clip);
    SetGUIClipTextureRect(rect);
    const int firstID = first->GetInstanceID();
    DestroySingleObject(first);
    SetGUIClipTextureRect(rect);
    Material* second = GetGUIBlendMaterial();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstID);
    EXPECT_EQ(second->GetTexture(clipName), clip);
    EXPECT_EQ(GetGUITextClipMaterial()->GetTexture(clipName), clip);
}

// A style measures and draws its last texts without asking the text cache again: what it finds must still be
// what the cache would give for the text, the style and the colour as they are now, and never an entry the cache
// dropped.
TEST_F(GUIFrameTest, AStyleFindsItsTextAgainOnlyWhileTheTextTheStyleAndTheCacheAreAsTheyWere)
{
    ASSERT_NE(UseDefaultFont(16), nullptr) << "DejaVuSans.ttf not found among the system fonts";
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    ASSERT_NE(hooks.textSize, nullptr);
    ASSERT_NE(hooks.prepareText, nullptr);
    GUIStyle style;
    std::u16string buffer = u"Go";
    const auto text = [&buffer]
    { return UTF16String::Borrow(reinterpret_cast<const std::uint16_t*>(buffer.data()), int(buffer.size())); };
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Vector2f size;

    const Vector2f go = hooks.textSize(style, text(), 0);
    ASSERT_GT(go.x, 0);
    EXPECT_EQ(hooks.textSize(style, text(), 0), go);
    // The same characters' place, other characters in it.
    const std::uint16_t* place = reinterpret_cast<const std::uint16_t*>(buffer.data());
    buffer.assign(u"Gooo");
    ASSERT_EQ(reinterpret_cast<const std::uint16_t*>(buffer.data()), place);
    EXPECT_GT(hooks.textSize(style, text(), 0).x, go.x);
    buffer.assign(u"Go");
    EXPECT_EQ(hooks.textSize(style, text(), 0), go);

    // Each input of the request makes its own entry: size, wrap width, alignment, colour.
    style.fontSize = 32;
    EXPECT_GT(hooks.textSize(style, text(), 0).y, go.y);
    style.fontSize = 0;
    void* const plain = hooks.prepareText(style, text(), 0, white, size);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(hooks.prepareText(style, text(), 0, white, size), plain);
    EXPECT_NE(hooks.prepareText(style, text(), 40, white, size), plain);
    const std::uint8_t others[][4] = {{255, 0, 0, 255}, {32, 200, 0, 255}, {255, 255, 255, 254}, {0, 255, 32, 255}};
    for (const auto& color : others)
        EXPECT_NE(hooks.prepareText(style, text(), 0, color, size), plain) << int(color[0]) << " " << int(color[3]);
    EXPECT_EQ(hooks.prepareText(style, text(), 0, white, size), plain);
    style.alignment = 4;
    EXPECT_NE(hooks.prepareText(style, text(), 0, white, size), plain);
    style.alignment = 0;

    // Dropped by the clean-ups: found again, the text is laid out anew.
    TextMeshGenerator::GarbageCollect(TextMeshGenerator::CurrentFrame() + 10);
    ASSERT_EQ(TextMeshGenerator::GetCacheSize(), 0);
    EXPECT_EQ(hooks.textSize(style, text(), 0), go);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1);
    TextMeshGenerator::Flush();
    EXPECT_NE(hooks.prepareText(style, text(), 0, white, size), nullptr);
    EXPECT_EQ(size, go);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 1);

    // Another default font, made once the first is destroyed (perhaps where it was): its own entry, in its size.
    Font* const first = static_cast<TextMeshGenerator*>(hooks.prepareText(style, text(), 0, white, size))->GetFont();
    m_Assets.erase(std::find(m_Assets.begin(), m_Assets.end(), first));
    DestroySingleObject(first);
    Font* const second = UseDefaultFont(32);
    ASSERT_NE(second, nullptr);
    auto* const drawn = static_cast<TextMeshGenerator*>(hooks.prepareText(style, text(), 0, white, size));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetFont(), second);
    EXPECT_GT(size.y, go.y);
}

// Style backgrounds are found by ID at every draw: the same texture answers
// while it lives, a destroyed one no longer does, and each answers its own size.
TEST_F(GUIFrameTest, StyleTexturesAnswerTheirOwnSizeWhileTheyLiveAndNotOnceDestroyed)
{
    const auto size = GetGUIDrawingHooks().textureSize;
    ASSERT_NE(size, nullptr);
    const auto white = [](int, int) { return ColorRGBA32(255, 255, 255, 255); };
    Texture2D* wide = MakeTexture(8, 4, white);
    Texture2D* tall = MakeTexture(2, 6, white);
    const auto expectSize = [&](int id, float width, float height)
    {
        float w = 0, h = 0;
        ASSERT_TRUE(size(id, w, h)) << id;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    };
    for (int round = 0; round < 3; ++round)
    {
        expectSize(wide->GetInstanceID(), 8, 4);
        expectSize(tall->GetInstanceID(), 2, 6);
    }
    const int gone = wide->GetInstanceID();
    m_Assets.erase(std::find(m_Assets.begin(), m_Assets.end(), wide));
    DestroySingleObject(wide);
    float w = 0, h = 0;
    EXPECT_FALSE(size(gone, w, h));
    expectSize(tall->GetInstanceID(), 2, 6);
    // One made after it (perhaps in its memory) answers for itself only.
    Texture2D* next = MakeTexture(3, 5, white);
    expectSize(next->GetInstanceID(), 3, 5);
    EXPECT_FALSE(size(gone, w, h));
}

} // namespace
} // namespace Orvex

namespace Orvex
{
namespace
{
// Hit tests of a camera's GUI layer over 20x20 elements at the screen's centre.
class GUILayerHitTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        if (!m_Started)
            return;
        GameObject& cameraObject = engine_test::NewGameObject("camera");
        m_Objects.push_back(&cameraObject);
        m_Camera = &engine_test::AddNew<Camera>(cameraObject);
        m_Layer = &engine_test::AddNew<GUILayer>(cameraObject);
    }

    GUITexture& Element(const char* name, float localZ, int layer = 0)
    {
        GameObject& object = engine_test::NewGameObject(name);
        m_Objects.push_back(&object);
        object.SetLayer(layer);
        object.QueryTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, localZ));
        object.QueryTransform()->SetLocalScale(Vector3f(0, 0, 1));
        GUITexture& element = engine_test::AddNew<GUITexture>(object);
        element.SetPixelInset({-10, -10, 20, 20});
        return element;
    }

    GUIElement* Hit(float x, float y)
    {
        GetGUIElementRegistry()->FlushPending();
        return m_Layer->HitTest(Vector2f(x, y));
    }

    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
};

TEST_F(GUILayerHitTest, LowerEdgesAreInsideAndUpperEdgesOutside)
{
    GUITexture& element = Element("a", 0);
    struct Case
    {
        float x, y;
        bool hit;
    };
    for (const Case c : {Case{54, 64, true}, Case{64, 54, true}, Case{73.9f, 73.9f, true}, Case{74, 64, false},
                         Case{64, 74, false}, Case{53.9f, 64, false}})
        EXPECT_EQ(Hit(c.x, c.y), c.hit ? &element : nullptr) << c.x << ", " << c.y;
    // Outside the camera's viewport nothing is hit, whatever the elements cover.
    m_Camera->SetNormalizedViewportRect({0, 0, 0.5f, 1});
    EXPECT_EQ(Hit(70, 64), nullptr);
}

TEST_F(GUILayerHitTest, LargerLocalZWinsAndEqualZTakesTheLowerInstanceID)
{
    GUITexture& back = Element("back", 0);
    GUITexture& front = Element("front", 2);
    EXPECT_EQ(Hit(64, 64), &front);
    GUITexture& tie = Element("tie", 2);
    GUITexture& first = front.GetInstanceID() < tie.GetInstanceID() ? front : tie;
    EXPECT_EQ(Hit(64, 64), &first);
    (void)back;
}

TEST_F(GUILayerHitTest, LayerTwoAndCulledLayersAreNeverHit)
{
    Element("ignored", 5, 2);
    GUITexture& plain = Element("plain", 0);
    EXPECT_EQ(Hit(64, 64), &plain);
    m_Camera->SetCullingMask(~(1u << 0));
    EXPECT_EQ(Hit(64, 64), nullptr);
}

TEST_F(GUILayerHitTest, AnElementAddedAfterTheLastDrawIsFoundAfterTheNextOne)
{
    GetGUIElementRegistry()->FlushPending();
    GUITexture& late = Element("late", 0);
    EXPECT_EQ(m_Layer->HitTest(Vector2f(64, 64)), nullptr);
    GetGfxDevice()->BeginFrame();
    RenderFrameCameras();
    GetGfxDevice()->EndFrame();
    EXPECT_EQ(m_Layer->HitTest(Vector2f(64, 64)), &late);
}

} // namespace
} // namespace Orvex
