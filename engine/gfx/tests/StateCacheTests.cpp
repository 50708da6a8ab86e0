/*
 * Checks that the device remembers the GL state it has set, so that equal descriptors give one
 * state object and setting what is already in force sends nothing. State is usually prepared first
 * and the GlCallRecorder started or cleared just before the call of interest. Where a test
 * compares the whole call list, it also fixes the order and shows that nothing extra was sent. The
 * later tests cover what makes the remembered state stale, namely clears and InvalidateState, and
 * the last one reads pixels back.
 */
#include "GfxTestContext.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <GLES2/gl2.h>

namespace Orvex
{
namespace
{

using Call = GlCallRecorder;

class StateCacheTest : public GfxDeviceTest
{
protected:
    // Colour and alpha share factors and operation, which is why the BlendFuncSeparate call
    // expected below repeats its pair. The write mask of 15 turns on all four channels.
    static GfxBlendState Blend(int src, int dst, int op = kBlendOpAdd, int alphaTest = kFuncDisabled)
    {
        GfxBlendState state{};
        state.srcBlend = state.srcBlendAlpha = src;
        state.dstBlend = state.dstBlendAlpha = dst;
        state.blendOp = state.blendOpAlpha = op;
        state.renderTargetWriteMask = 15;
        state.alphaTest = alphaTest;
        return state;
    }
    static GfxDepthState Depth(bool write, int func)
    {
        GfxDepthState state{};
        state.depthWrite = write;
        state.depthFunc = func;
        return state;
    }
};

TEST_P(StateCacheTest, EqualDescriptorsGiveTheSameObject)
{
    const GfxBlendState alpha = Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    DeviceBlendState* first = m_Device->CreateBlendState(alpha);
    EXPECT_EQ(first, m_Device->CreateBlendState(alpha));
    // The alpha test function is part of the comparison: the same factors with another function
    // give another object.
    EXPECT_NE(first,
              m_Device->CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOpAdd, kFuncGreater)));

    DeviceDepthState* depth = m_Device->CreateDepthState(Depth(true, kFuncLEqual));
    EXPECT_EQ(depth, m_Device->CreateDepthState(Depth(true, kFuncLEqual)));
    EXPECT_EQ(static_cast<uint32_t>(GL_LEQUAL), depth->glFunc);

    GfxStencilState stencilDesc{};
    stencilDesc.stencilEnable = 1;
    stencilDesc.stencilFuncFront = kFuncEqual;
    stencilDesc.stencilPassOpFront = kStencilOpReplace;
    stencilDesc.stencilFuncBack = kFuncAlways;
    stencilDesc.stencilZFailOpBack = kStencilOpDecrWrap;
    DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDesc);
    EXPECT_EQ(stencil, m_Device->CreateStencilState(stencilDesc));
    // The four front values come first, then the four back ones, each as function, stencil fail,
    // depth fail and pass, the order glStencilOpSeparate uses. Operations left at zero in the
    // descriptor come out as GL_KEEP.
    const uint32_t expected[8] = {GL_EQUAL, GL_KEEP, GL_KEEP, GL_REPLACE, GL_ALWAYS, GL_KEEP, GL_DECR_WRAP, GL_KEEP};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], stencil->glValues[i]) << i;

    GfxRasterState raster{};
    raster.cullMode = kCullBack;
    EXPECT_EQ(m_Device->CreateRasterState(raster), m_Device->CreateRasterState(raster));
}

TEST_P(StateCacheTest, RedundantSettersIssueNoGlCall)
{
    DeviceBlendState* blend = m_Device->CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha));
    DeviceDepthState* depth = m_Device->CreateDepthState(Depth(true, kFuncLEqual));
    GfxRasterState rasterDesc{};
    rasterDesc.cullMode = kCullBack;
    rasterDesc.depthBias = 1;
    rasterDesc.slopeScaledDepthBias = 2.0f;
    DeviceRasterState* raster = m_Device->CreateRasterState(rasterDesc);
    GfxStencilState stencilDesc{};
    stencilDesc.stencilEnable = 1;
    stencilDesc.readMask = stencilDesc.writeMask = 255;
    stencilDesc.stencilFuncFront = stencilDesc.stencilFuncBack = kFuncAlways;
    DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDesc);

    // Recording starts after the state objects exist, so only the setters are judged.
    GlCallRecorder recorder;
    auto applyAll = [&]
    {
        m_Device->SetBlendState(blend, 0.5f);
        m_Device->SetDepthState(depth);
        m_Device->SetRasterState(raster);
        m_Device->SetStencilState(stencil, 3);
        m_Device->DisableScissor();
        m_Device->SetUserBackfaceMode(false);
        m_Device->SetNormalizationBackface(0, false);
    };
    applyAll();
    EXPECT_TRUE(recorder.Contains(
        Call::Format("BlendFuncSeparate", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)));
    EXPECT_TRUE(recorder.Contains(Call::Format("Enable", GL_BLEND)));
    EXPECT_TRUE(recorder.Contains(Call::Format("DepthFunc", GL_LEQUAL)));
    EXPECT_TRUE(recorder.Contains(Call::Format("CullFace", GL_BACK)));
    // glPolygonOffset takes the slope factor before the constant units, so a bias of 1 with a
    // slope of 2 arrives as 2, 1.
    EXPECT_TRUE(recorder.Contains(Call::Format("PolygonOffset", 2.0f, 1.0f)));
    EXPECT_TRUE(recorder.Contains(Call::Format("Disable", GL_SCISSOR_TEST)));
    // glStencilMask sets both faces at once, so one call is enough.
    EXPECT_EQ(1u, recorder.CountOf("StencilMask"));

    recorder.Clear();
    applyAll();
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(recorder.Calls().empty()) << recorder.Calls().front();

    // Only the alpha reference changed: the blend is not re-applied.
    m_Device->SetBlendState(blend, 0.6f);
    EXPECT_TRUE(recorder.Calls().empty());
    // OpenGL ES 2.0 has no fixed alpha test, so the reference reaches no GL call here, but the
    // device must still store it.
    EXPECT_EQ(0.6f, static_cast<GfxDeviceGLES*>(m_Device)->GetAlphaRef());
}

TEST_P(StateCacheTest, OneZeroFactorsTurnBlendingOffWhateverTheOperation)
{
    GlCallRecorder recorder;
    // Blending has to be on first, or turning it off would be redundant and record nothing.
    m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), 0.0f);
    recorder.Clear();
    // Source times one minus destination times zero is just the source, so disabling blending
    // gives the same result and no equation or factors need to be sent.
    m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendOne, kBlendZero, kBlendOpSub)), 0.0f);
    EXPECT_EQ(std::vector<std::string>{Call::Format("Disable", GL_BLEND)}, recorder.Calls());
}

TEST_P(StateCacheTest, ClearLeavesDepthWritesOnAndTheTestOff)
{
    const ColorRGBAf black = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearDepth, black, 1.0f, 0);
    GlCallRecorder recorder;
    m_Device->SetDepthState(m_Device->CreateDepthState(Depth(true, kFuncLEqual)));
    // DepthMask is absent because the clear has already left depth writes on; glClear would not
    // touch the depth buffer otherwise.
    EXPECT_EQ((std::vector<std::string>{Call::Format("Enable", GL_DEPTH_TEST), Call::Format("DepthFunc", GL_LEQUAL)}),
              recorder.Calls());
}

TEST_P(StateCacheTest, ClearOfColourForgetsAPartialWriteMask)
{
    GfxBlendState redOnly = Blend(kBlendOne, kBlendZero);
    // The value 8 is red alone, as the ColorMask call expected at the end shows.
    redOnly.renderTargetWriteMask = 8;
    DeviceBlendState* blend = m_Device->CreateBlendState(redOnly);
    m_Device->SetBlendState(blend, 0.0f);
    const ColorRGBAf grey = {0.5f, 0.5f, 0.5f, 1.0f};
    GlCallRecorder recorder;
    m_Device->Clear(kGfxClearColor | kGfxClearStencil, grey, 1.0f, 7);
    // glClear obeys the colour mask, so all channels must be opened before it.
    EXPECT_TRUE(recorder.Contains(Call::Format("ColorMask", 1, 1, 1, 1)));
    EXPECT_TRUE(recorder.Contains(Call::Format("ClearStencil", 7)));
    // Both buffers go in one call, which must come last, after the mask and the clear values are
    // set.
    EXPECT_EQ(Call::Format("Clear", GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT), recorder.Calls().back());
    recorder.Clear();
    // The same object is set again, yet it must not be skipped: the clear has replaced its mask.
    m_Device->SetBlendState(blend, 0.0f); // applied again in full
    EXPECT_TRUE(recorder.Contains(Call::Format("ColorMask", 1, 0, 0, 0)));
}

TEST_P(StateCacheTest, FrontFaceFlipsWhenExactlyOneMirrorApplies)
{
    GlCallRecorder recorder;
    m_Device->SetUserBackfaceMode(true);
    m_Device->SetNormalizationBackface(1, true);
    m_Device->SetUserBackfaceMode(false);
    // The user flag alone gives CCW, both flags cancel out to CW, and the normalization flag alone
    // gives CCW again.
    EXPECT_EQ((std::vector<std::string>{Call::Format("FrontFace", GL_CCW), Call::Format("FrontFace", GL_CW),
                                        Call::Format("FrontFace", GL_CCW)}),
              recorder.Calls());
    EXPECT_EQ(1, static_cast<GfxDeviceGLES*>(m_Device)->GetNormalizationMode());
}

TEST_P(StateCacheTest, InvalidatedStateIsAppliedAgain)
{
    m_Device->DisableScissor();
    m_Device->SetScissorRect(1, 2, 3, 4);
    // Setting a rectangle is enough to turn scissoring on.
    EXPECT_TRUE(m_Device->IsScissorEnabled());
    int rect[4];
    m_Device->GetScissorRect(rect);
    EXPECT_EQ(3, rect[2]);

    m_Device->InvalidateState();
    EXPECT_FALSE(m_Device->IsScissorEnabled());
    GlCallRecorder recorder;
    m_Device->DisableScissor();
    // Scissoring is reported as off after the invalidation, yet the call is still sent: an unknown
    // GL state must not be taken for one that is known to be off.
    EXPECT_EQ(std::vector<std::string>{Call::Format("Disable", GL_SCISSOR_TEST)}, recorder.Calls());

    const BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
    // The invalidation also leaves these built-in values at fixed defaults, and the fog mode at
    // unknown rather than at a real mode.
    EXPECT_EQ(1.0f, values.GetVector(kBuiltinFFColor).w);
    EXPECT_EQ(1.0f, values.GetVector(kBuiltinFrontMaterialShininess).x);
    EXPECT_EQ(0.0f, values.GetVector(kBuiltinFogParams).x);
    EXPECT_EQ(kFogUnknown, m_Device->GetFogParams().mode);
}

TEST_P(StateCacheTest, ClearAndScissorReachTheFramebuffer)
{
    const ColorRGBAf red = {1, 0, 0, 1};
    const ColorRGBAf blue = {0, 0, 1, 1};
    m_Device->Clear(kGfxClearAll, red, 1.0f, 0);
    m_Device->SetScissorRect(0, 0, 8, 8);
    m_Device->Clear(kGfxClearColor, blue, 1.0f, 0);
    m_Device->DisableScissor();
    // glClear obeys the scissor rectangle, so the blue clear reaches only the 8 by 8 corner: (2,
    // 2) lies inside it, while (20, 20) keeps the red of the first clear.
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(2, 2));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(20, 20));
}

ORVEX_GFX_DEVICE_TEST_SUITE(StateCacheTest);

} // namespace

} // namespace Orvex
