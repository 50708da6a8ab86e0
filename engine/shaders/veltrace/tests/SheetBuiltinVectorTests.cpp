#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/TexturePropertyValue.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::Veltrace;

namespace
{
// The global sheet lives for the process while devices come and go (the
// tests make one each; a player may make another): the texel size of a
// texture whose "_TexelSize" is a device built-in lands in the device of
// the moment.
class SheetBuiltinVectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_Gfx.Start(2, 16, 16, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
    }

    void TearDown() override
    {
        // The device made by the test goes first; the fixture's own ends with the context.
        if (m_First != nullptr && GetGfxDevice() != m_First)
        {
            DestroyGraphicsDevice();
            SetGfxDevice(m_First);
        }
        m_Gfx.Stop();
    }

    static Vector4f Builtin(const GfxDevice& device, const char* name)
    {
        const FastPropertyName property(name);
        return device.GetBuiltinParamValues().GetVector(property.BuiltinIndex());
    }

    static TextureDesc Texture(float width, float height)
    {
        TextureDesc desc;
        desc.id = 7;
        desc.width = width;
        desc.height = height;
        desc.texelWidth = 1.0f / width;
        desc.texelHeight = 1.0f / height;
        return desc;
    }

    engine_test::HeadlessGfxDevice m_Gfx;
    GfxDevice* m_First = nullptr;
};

TEST_F(SheetBuiltinVectorTest, ATexelSizeSetAfterTheDeviceChangedGoesToTheNewDevice)
{
    const int lightmap = FastPropertyName("orvex_Lightmap").id;
    ASSERT_TRUE(FastPropertyName("orvex_Lightmap_TexelSize").IsBuiltinVector());
    PropertySheet& sheet = GetGlobalPropertySheet();
    const TextureDesc small = Texture(2, 4);
    sheet.SetTexture(lightmap, &small);
    m_First = GetGfxDevice();
    EXPECT_EQ(Builtin(*m_First, "orvex_Lightmap_TexelSize"), Vector4f(0.5f, 0.25f, 2, 4));

    // A second device on the same context; the first stays alive, so a
    // write meant for the new one that lands in the old one is seen there.
    ASSERT_TRUE(CreateGraphicsDevice(2));
    GfxDevice* second = GetGfxDevice();
    ASSERT_NE(second, m_First);
    const TextureDesc large = Texture(8, 16);
    sheet.SetTexture(lightmap, &large);
    EXPECT_EQ(Builtin(*second, "orvex_Lightmap_TexelSize"), Vector4f(0.125f, 0.0625f, 8, 16));
    EXPECT_EQ(Builtin(*m_First, "orvex_Lightmap_TexelSize"), Vector4f(0.5f, 0.25f, 2, 4))
        << "the device that is no longer current keeps its values";

    // A copy of the sheet made for the new device reads nothing of the old one.
    PropertySheet copy(sheet);
    copy.SetTexture(lightmap, &small);
    EXPECT_EQ(Builtin(*second, "orvex_Lightmap_TexelSize"), Vector4f(0.5f, 0.25f, 2, 4));
    sheet.SetTexture(lightmap, nullptr);
}

} // namespace
