#include "RenderTargetFixture.h"

#include "engine/gfx/gles3/FramesInFlightGLES30.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
class FramesInFlightTest : public RenderTargetTest
{
protected:
    // The fence calls since the recorder started, by name.
    static std::vector<std::string> FenceCalls(const GlCallRecorder& recorder)
    {
        std::vector<std::string> calls;
        for (const std::string& call : recorder.Calls())
        {
            const std::string name = call.substr(0, call.find('('));
            if (name == "FenceSync" || name == "ClientWaitSync" || name == "DeleteSync")
                calls.push_back(name);
        }
        return calls;
    }

    // Work for the driver in the current target: a clear the scissor limits, which is never held.
    void Draw()
    {
        m_Device->SetScissorRect(0, 0, 1, 1);
        m_Device->Clear(kGfxClearColor, {0, 0, 1, 1}, 1.0f, 0);
        m_Device->DisableScissor();
    }
};

using Calls = std::vector<std::string>;
constexpr int kPasses = FramesInFlightGLES30::kPassesInFlight;

// Frames of three passes, each drawing: the screen, a render texture, the
// screen again up to the present. Each pass is fenced as it ends; from the
// fourth on, the one that ended three before is waited for, so the driver
// never holds more than three ended passes' work.
TEST_P(FramesInFlightTest, EachPassIsFencedAsItEndsAndThePassThreeBeforeItIsWaitedFor)
{
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* shadow = MakeAndSelectTarget(16, 16, &depth);
    SelectDisplay();
    m_Device->PresentFrame();
    m_Device->PresentFrame();
    m_Device->PresentFrame(); // whatever the set-up fenced is waited for by now

    struct PassEnd
    {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<PassEnd> frame = {
        {"the screen's pass before the render texture", [&] { m_Device->SetRenderTargets(1, &shadow, depth); }},
        {"the render texture's pass", [&] { SelectDisplay(); }},
        {"the screen's pass, at the present", [&] { m_Device->PresentFrame(); }},
    };
    GlCallRecorder recorder;
    for (int round = 1; round <= 3; ++round)
        for (const PassEnd& pass : frame)
        {
            Draw();
            recorder.Clear();
            pass.end();
            EXPECT_EQ(Calls({"FenceSync", "ClientWaitSync", "DeleteSync"}), FenceCalls(recorder))
                << pass.name << " of frame " << round << " is fenced, then the pass three before it waited for";
        }

    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(shadow);
}

TEST_P(FramesInFlightTest, TheFirstPassesWaitForNothingAndSelectingTheTargetInUseEndsNoPass)
{
    GlCallRecorder recorder; // a fresh device: no pass before
    Draw();
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* target = MakeAndSelectTarget(16, 16, &depth);
    EXPECT_EQ(Calls({"FenceSync"}), FenceCalls(recorder)) << "the first pass ends with nothing before it";
    recorder.Clear();
    m_Device->SetRenderTargets(1, &target, depth);
    Draw();
    SelectDisplay();
    SelectDisplay();
    EXPECT_EQ(Calls({"FenceSync"}), FenceCalls(recorder)) << "only a change of target ends a pass";
    recorder.Clear();
    m_Device->PresentFrame();
    EXPECT_EQ(Calls({"FenceSync"}), FenceCalls(recorder)) << "the third pass has only two before it";
    recorder.Clear();
    m_Device->PresentFrame();
    EXPECT_EQ(Calls({"FenceSync", "ClientWaitSync", "DeleteSync"}), FenceCalls(recorder)) << "the fourth waits";

    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(target);
}

// The display's clear at a frame's start is held until the display is used again, so a
// shadow map drawn first leaves the display's pass before it empty: no work of the driver's,
// so not fenced either, or the driver would be kept a pass closer than it may be.
TEST_P(FramesInFlightTest, APassThatGaveTheDriverNothingIsNotFenced)
{
    RenderSurfaceBase* depth = nullptr;
    RenderSurfaceBase* shadow = MakeAndSelectTarget(16, 16, &depth);
    SelectDisplay();
    m_Device->DisableScissor();
    for (int pass = 0; pass < kPasses; ++pass)
        m_Device->PresentFrame();
    GlCallRecorder recorder;
    m_Device->Clear(kGfxClearAll, {0, 0, 0, 1}, 1.0f, 0);
    m_Device->SetRenderTargets(1, &shadow, depth);
    EXPECT_EQ(Calls(), FenceCalls(recorder)) << "the display's pass held only a clear";
    Draw();
    recorder.Clear();
    SelectDisplay();
    EXPECT_EQ(Calls({"FenceSync", "ClientWaitSync", "DeleteSync"}), FenceCalls(recorder)) << "the shadow map's pass";
    m_Device->SetRenderTargets(1, &shadow, depth);
    EXPECT_EQ(1u, recorder.CountOf("Clear")) << "the held clear reached the display on its return";
    recorder.Clear();
    SelectDisplay();
    EXPECT_EQ(Calls(), FenceCalls(recorder)) << "the render texture's pass drew nothing";

    m_Device->DestroyRenderSurface(depth);
    m_Device->DestroyRenderSurface(shadow);
}

TEST_P(FramesInFlightTest, ALostContextsFencesAreNeitherWaitedForNorDeleted)
{
    for (int pass = 0; pass < kPasses; ++pass)
        m_Device->PresentFrame();
    GlCallRecorder recorder;
    m_Device->CleanupSharedBuffers();
    for (int pass = 0; pass < kPasses; ++pass)
        m_Device->PresentFrame();
    EXPECT_EQ(Calls(kPasses, "FenceSync"), FenceCalls(recorder));
}

ORVEX_GFX_DEVICE_TEST_SUITE_ON(FramesInFlightTest, 3);
} // namespace
} // namespace Orvex
