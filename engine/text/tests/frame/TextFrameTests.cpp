// Text meshes drawn by a camera on a real off-screen OpenGL ES device, with
// glyphs uploaded to the device as the player does it, compared with stored
// reference pictures. Each run leaves its frames (and, when they differ, the
// differences marked) in the build's frames folder; after a deliberate change
// of the picture, copy the frame over the reference in tests/frame/.

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/Font.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/TextModule.h"
#include "engine/text/tests/TextTestSupport.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tests/support/frames/ModuleFrameTest.h"
#include "tests/support/frames/TextTestShader.h"
#include "tools/imagecompare/ImageCompare.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Orvex
{
namespace
{
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterTextClasses, &RegisterShadersClasses, &RegisterRenderClasses,
     &RegisterMeshClasses, &RegisterPlayerClassCallbacks}));

// Each channel within this many levels of the reference's: room for
// rounding between drivers, far below a missing or moved glyph.
constexpr int kTolerance = 8;

class TextFrameTest : public engine_test::ModuleFrameTest
{
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    TextFrameTest() : ModuleFrameTest(kWidth, kHeight) {}

    void SetUp() override
    {
        ModuleFrameTest::SetUp();
        if (!HasFatalFailure())
            SetFontTextureDeviceHooks(&GfxFontTextureDeviceHooks());
    }

    void TearDown() override
    {
        SetFontTextureDeviceHooks(nullptr);
        TextMeshGenerator::Flush();
        ModuleFrameTest::TearDown();
    }

    // A dynamic font over the system's DejaVu Sans, its texture on the device.
    Font* MakeDynamicFont(int fontSize)
    {
        std::vector<char> bytes = text_test::ReadFontFile("DejaVuSans.ttf");
        if (bytes.empty())
            return nullptr;
        Texture2D* texture = Asset<Texture2D>(kMemTexture);
        Font* font = Asset<Font>(kMemFont);
        font->Reset();
        font->SetConvertCase(kFontDynamic);
        font->SetFontSize(fontSize);
        font->SetLineSpacingValue(static_cast<float>(fontSize));
        font->SetCharacterSpacing(1);
        font->SetFontNames({"DejaVu Sans"});
        font->SetFontData(std::move(bytes));
        font->SetTexture(texture);
        font->SetAscent(static_cast<float>(fontSize) * 0.76f);
        font->AwakeAfterLoad(kAwakeCreatedOrCloned);
        return font;
    }

    // An orthographic camera one unit per pixel, looking down +z at the origin.
    void MakeCamera()
    {
        GameObject& object = engine_test::NewGameObject("camera");
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -10));
        Camera& camera = engine_test::AddNew<Camera>(object);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf{0.1f, 0.15f, 0.3f, 1});
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(kHeight / 2.0f);
    }

    TextMesh& MakeTextMesh(Font& font, const char* text)
    {
        Material* material = Asset<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        Shader* shader = Asset<Shader>(kMemShader);
        shader->SetScriptText(engine_test::kTextTestShader);
        material->SetShader(shader);
        material->SetTexture(FastPropertyName("_MainTex"), font.GetTexture2D());
        GameObject& object = engine_test::NewGameObject("text");
        m_Objects.push_back(&object);
        engine_test::AddNew<MeshRenderer>(object).SetMaterial(material, 0);
        TextMesh& mesh = engine_test::AddNew<TextMesh>(object);
        mesh.SetAnchor(4); // middle centre
        mesh.SetAlignment(1);
        mesh.SetFont(&font);
        mesh.SetCharacterSize(1.0f / font.GetPixelScale());
        mesh.SetColor(ColorRGBA32(255, 240, 200, 255));
        mesh.SetText(text);
        return mesh;
    }

    // Compares with the reference of that name in tests/frame/.
    void ExpectMatchesReference(const RgbaImage& frame, const std::string& name)
    {
        ModuleFrameTest::ExpectMatchesReference(frame, ORVEX_TEXT_REFERENCE_DIR, ORVEX_TEXT_FRAME_DIR, name,
                                                kTolerance);
    }
};

TEST_F(TextFrameTest, DynamicFontTextReachesTheScreenAndNewGlyphsFollowInTheNextFrame)
{
    Font* font = MakeDynamicFont(24);
    if (font == nullptr)
        GTEST_FAIL() << "DejaVuSans.ttf is not installed";
    MakeCamera();
    TextMesh& text = MakeTextMesh(*font, "Hello, world");
    ASSERT_FALSE(IsFontTextureCPUSide()) << "glyphs go to the device";
    ExpectMatchesReference(DrawFrame(), "hello-world.png");

    // Letters the font texture has not seen yet.
    text.SetText("Hello, world\nQuick jazz!");
    const RgbaImage later = DrawFrame();
    ExpectMatchesReference(later, "hello-world-later.png");
}

} // namespace
} // namespace Orvex
