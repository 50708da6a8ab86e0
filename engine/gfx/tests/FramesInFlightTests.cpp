#include "GfxTestContext.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
class FramesInFlightTest : public GfxDeviceTest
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
};

using Calls = std::vector<std::string>;

TEST_P(FramesInFlightTest, EachPresentFencesItsFrameAndWaitsForTheOneBefore)
{
    GlCallRecorder recorder;
    m_Device->PresentFrame();
    EXPECT_EQ(Calls({"FenceSync"}), FenceCalls(recorder)) << "no frame before the first to wait for";
    for (int frame = 2; frame <= 3; ++frame)
    {
        recorder.Clear();
        m_Device->PresentFrame();
        EXPECT_EQ(Calls({"FenceSync", "ClientWaitSync", "DeleteSync"}), FenceCalls(recorder))
            << "frame " << frame << " is fenced before the one before it is waited for";
    }
}

TEST_P(FramesInFlightTest, ALostContextsFenceIsNeitherWaitedForNorDeleted)
{
    m_Device->PresentFrame();
    GlCallRecorder recorder;
    m_Device->CleanupSharedBuffers();
    m_Device->PresentFrame();
    EXPECT_EQ(Calls({"FenceSync"}), FenceCalls(recorder));
}

ORVEX_GFX_DEVICE_TEST_SUITE_ON(FramesInFlightTest, 3);
} // namespace
} // namespace Orvex
