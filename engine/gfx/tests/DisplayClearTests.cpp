#include "RenderTargetFixture.h"

#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

class DisplayClearTest : public RenderTargetTest
{
protected:
    int ApiVersion() const override { return 3; }

    // A clear is held only while the device knows the scissor is off: one it does not know
    // may be on in the driver, and the clear would then have covered only its rectangle.
    void SetUp() override
    {
        RenderTargetTest::SetUp();
        m_Device->DisableScissor();
    }

    // The index of the first call to `name` since the recorder started (the call count when none).
    static size_t FirstCall(const GlCallRecorder& recorder, const std::string& name)
    {
        const std::vector<std::string>& calls = recorder.Calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].compare(0, name.size() + 1, name + "(") == 0)
                return i;
        return calls.size();
    }

    static GfxDepthState Depth(bool write)
    {
        GfxDepthState state{};
        state.depthWrite = write;
        state.depthFunc = kFuncLEqual;
        return state;
    }
};

const std::vector<int> kRed = {255, 0, 0, 255};
const std::vector<int> kBlue = {0, 0, 255, 255};

// The display's clear at a frame's start, before a camera draws its shadow map, left the
// display a pass of its own: the driver's threads were woken to clear it alone. The clear
// now waits for the display's next use, and comes before whatever that use draws or reads.
TEST_F(DisplayClearTest, AWholeDisplayClearWaitsForTheDisplaysNextUseAndComesBeforeIt)
{
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* texture = MakeAndSelectTarget(8, 8, &depth);
    SelectDisplay();
    struct NextUse
    {
        const char* name;
        size_t clears;         // the driver's clears the use brings, the held one among them
        const char* before;    // the use's own call the held clear comes before ("" for none)
        bool readsRedCorner;   // the corner the use leaves alone shows the held clear's colour
        std::function<void()> use;
    };
    std::vector<uint8_t> shot(4, 0);
    const std::vector<NextUse> uses = {
        {"a draw", 1, "DrawElements", true,
         [&]
         {
             m_Device->SetViewport(0, 0, 4, 4);
             DrawImmediateQuad({0, 0, 1, 1});
             m_Device->SetViewport(0, 0, kWidth, kHeight);
         }},
        {"a scissored clear", 2, "", true,
         [&]
         {
             m_Device->SetScissorRect(0, 0, 4, 4);
             m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
             m_Device->DisableScissor();
         }},
        {"a pass into a render texture, then the return", 2, "", true,
         [&]
         {
             m_Device->SetRenderTargets(1, &texture, depth);
             m_Device->Clear(kGfxClearAll, {0, 0, 0, 1}, 1.0f, 0);
             SelectDisplay();
         }},
        {"a screenshot", 1, "ReadPixels", false,
         [&] { ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 1, 1, shot.data())); }},
        {"a read into an image", 1, "ReadPixels", true, [&] { Readback(kWidth, kHeight); }},
        {"the present", 1, "", false, [&] { m_Device->PresentFrame(); }},
        {"the display layer drawing into it itself", 1, "", true, [&] { m_Device->SetBackBufferActive(); }},
        {"the display layer setting the state anew", 1, "", true, [&] { m_Device->InvalidateState(); }},
    };
    const std::string whole =
        GlCallRecorder::Format("Clear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const NextUse& next : uses)
    {
        SCOPED_TRACE(next.name);
        m_Device->Clear(kGfxClearColor, {0, 1, 0, 1}, 1.0f, 0); // the frame before
        DrawImmediateQuad({0, 1, 0, 1});
        GlCallRecorder recorder;
        m_Device->Clear(kGfxClearAll, {1, 0, 0, 1}, 1.0f, 0);
        EXPECT_EQ(0u, recorder.CountOf("Clear")) << "the display is not used yet";

        next.use();
        EXPECT_EQ(next.clears, recorder.CountOf("Clear"));
        EXPECT_TRUE(recorder.Contains(whole));
        if (*next.before != '\0')
        {
            EXPECT_LT(FirstCall(recorder, "Clear"), FirstCall(recorder, next.before));
        }
        if (next.readsRedCorner)
        {
            EXPECT_EQ(kRed, ReadPixel(kWidth - 1, kHeight - 1));
        }
    }
    EXPECT_EQ(kRed, std::vector<int>(shot.begin(), shot.end())) << "the screenshot";
    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(texture);
}

// Clears with nothing between them on the display reach it as one, the later values winning.
TEST_F(DisplayClearTest, ClearsHeldTogetherReachTheDisplayAsOne)
{
    SelectDisplay();
    GlCallRecorder recorder;
    m_Device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
    m_Device->Clear(kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 0}, 0.5f, 3);
    m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
    DrawImmediateQuad({0, 1, 0, 1}, 0.9f); // behind the cleared depth 0.5
    EXPECT_EQ(1u, recorder.CountOf("Clear"));
    EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("ClearColor", 0.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("ClearDepthf", 0.5f)));
    EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("ClearStencil", 3)));
    GLint stencil = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    EXPECT_EQ(3, stencil);
}

// Issued between a draw's state and the draw, the clear leaves that state as it was set:
// the scissor, colour mask and depth and stencil write masks the draw uses are put back
// once the whole display is cleared.
TEST_F(DisplayClearTest, AClearIssuedBeforeADrawLeavesTheDrawsStateAsItWasSet)
{
    SelectDisplay();
    m_Device->Clear(kGfxClearAll, {1, 0, 0, 1}, 1.0f, 0);

    GfxBlendState blend{};
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    blend.dstBlend = blend.dstBlendAlpha = kBlendZero;
    blend.blendOp = blend.blendOpAlpha = kBlendOpAdd;
    blend.renderTargetWriteMask = 8 | 1; // red and alpha
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.0f);
    m_Device->SetDepthState(m_Device->CreateDepthState(Depth(false)));
    GfxStencilState stencil{};
    stencil.readMask = 255;
    stencil.writeMask = 0x0F;
    stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncAlways;
    m_Device->SetStencilState(m_Device->CreateStencilState(stencil), 0);
    m_Device->SetScissorRect(0, 0, 4, 4);

    GlCallRecorder recorder;
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(1u, recorder.CountOf("Clear"));
    GLboolean color[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1}), (std::vector<int>{color[0], color[1], color[2], color[3]}));
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(GL_FALSE, depthWrite);
    GLint stencilWrite = 0, stencilBackWrite = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrite);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &stencilBackWrite);
    EXPECT_EQ(0x0F, stencilWrite);
    EXPECT_EQ(0x0F, stencilBackWrite);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    m_Device->DisableScissor();
    EXPECT_EQ(kRed, ReadPixel(kWidth - 1, kHeight - 1)) << "the whole display was cleared, not the scissor";
}

// What a shadow map's pass draws and clears goes into the render texture alone: the display's
// clear stays held, and the pass never returns to the display for it.
TEST_F(DisplayClearTest, DrawingIntoARenderTextureLeavesTheDisplaysClearHeld)
{
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* texture = MakeAndSelectTarget(8, 8, &depth);
    SelectDisplay();
    m_Device->Clear(kGfxClearAll, {1, 0, 0, 1}, 1.0f, 0);
    GlCallRecorder recorder;
    m_Device->SetRenderTargets(1, &texture, depth);
    m_Device->SetScissorRect(0, 0, 4, 4);
    m_Device->Clear(kGfxClearAll, {1, 1, 1, 1}, 1.0f, 0);
    m_Device->DisableScissor();
    m_Device->Clear(kGfxClearDepth, {0, 0, 0, 0}, 1.0f, 0);
    DrawImmediateQuad({0, 0, 1, 1});
    EXPECT_EQ(2u, recorder.CountOf("Clear")) << "the render texture's two clears";
    EXPECT_EQ(1u, recorder.CountOf("BindFramebuffer")) << "the render texture's binding alone";
    recorder.Clear();
    SelectDisplay();
    EXPECT_EQ(1u, recorder.CountOf("Clear"));
    EXPECT_EQ(kRed, ReadPixel(kWidth - 1, kHeight - 1));
    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(texture);
}

// The frame's own start clear of the display, made with the viewport widened for drivers that
// clip clears to it, is held the same way and keeps its widened viewport when it is drawn.
TEST_F(DisplayClearTest, TheFramesStartClearIsHeldWithItsWidenedViewport)
{
    SelectDisplay();
    m_Device->Clear(kGfxClearAll, {1, 0, 0, 1}, 1.0f, 0); // the display layer's, before the frame
    GlCallRecorder recorder;
    m_Device->BeginFrame();
    EXPECT_EQ(0u, recorder.CountOf("Clear"));
    m_Device->SetViewport(0, 0, 4, 4);
    DrawImmediateQuad({0, 0, 1, 1});
    m_Device->SetViewport(0, 0, kWidth, kHeight);
    m_Device->EndFrame();
    ASSERT_EQ(1u, recorder.CountOf("Clear"));
    const size_t clear = FirstCall(recorder, "Clear");
    const std::vector<std::string>& calls = recorder.Calls();
    const auto widened = std::find(calls.begin(), calls.end(), GlCallRecorder::Format("Viewport", 0, 0, 4096, 4096));
    EXPECT_LT(widened - calls.begin(), static_cast<std::ptrdiff_t>(clear)) << "widened before the clear";
    const auto restored =
        std::find(calls.begin() + static_cast<std::ptrdiff_t>(clear), calls.end(), GlCallRecorder::Format("Viewport", 0, 0, 4, 4));
    EXPECT_LT(restored - calls.begin(), static_cast<std::ptrdiff_t>(FirstCall(recorder, "DrawElements")))
        << "and put back after it, before the draw";
    EXPECT_TRUE(recorder.Contains(GlCallRecorder::Format("ClearColor", 0.0f, 0.0f, 0.0f, 1.0f)))
        << "the frame's black, cleared after the display layer's red";
    EXPECT_EQ((std::vector<int>{0, 0, 0, 255}), ReadPixel(kWidth - 1, kHeight - 1));
}

// A clear the scissor limits is drawn at once, as is any clear into a render texture.
TEST_F(DisplayClearTest, ScissoredClearsAndRenderTextureClearsAreNotHeld)
{
    SelectDisplay();
    GlCallRecorder recorder;
    m_Device->SetScissorRect(0, 0, 4, 4);
    m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
    m_Device->DisableScissor();
    EXPECT_EQ(1u, recorder.CountOf("Clear"));
    EXPECT_EQ(kBlue, ReadPixel(1, 1));

    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* texture = MakeAndSelectTarget(8, 8, &depth);
    recorder.Clear();
    m_Device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
    EXPECT_EQ(1u, recorder.CountOf("Clear"));
    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(texture);
}

} // namespace
} // namespace Orvex
