// The flare's fade follows the world-playing flag, whether or not a time
// manager is there to give the frame time.

#include "engine/core/GlobalModeFlag.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/lighting/FlareManager.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{

class FlarePlayModeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, 100, 100});
        m_Object = &engine_test::NewGameObject("camera");
        m_Camera = &engine_test::AddNew<Camera>(*m_Object);
        GetFlareManager().AddCamera(m_Camera->GetInstanceID());
        m_Slot = GetFlareManager().AddFlare();
        // In view, unblocked (no raycast installed), fade speed 3.
        GetFlareManager().UpdateFlare(m_Slot, nullptr, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf{1, 1, 1, 1}, 3.0f,
                                      1, 6);
    }
    void TearDown() override
    {
        SetGlobalModeFlag(1);
        GetFlareManager().RemoveFlare(m_Slot);
        GetFlareManager().RemoveCamera(m_Camera->GetInstanceID());
        engine_test::DestroyHierarchy(*m_Object);
    }
    int FramesToFullBrightness(const TimeManager* time)
    {
        for (int frame = 1; frame <= 100; ++frame)
        {
            GetFlareManager().UpdateVisibilityForFrame(*m_Camera, time);
            if (std::abs(GetFlareManager().GetBrightness(*m_Camera, m_Slot) - 1.0f) < 1e-5f)
                return frame;
        }
        return -1;
    }

    GameObject* m_Object = nullptr;
    Camera* m_Camera = nullptr;
    int m_Slot = -1;
};

TEST_F(FlarePlayModeTest, TheWorldPlayingFlagNotTheTimeManagerDecidesTheStep)
{
    ASSERT_EQ(GetRaycastInterface(), nullptr);
    // A new time manager's frame lasts 0.02 s: 3 x 0.02 a frame while playing.
    const TimeManager time(kMemTempAlloc, kCreateObjectDefault);
    ASSERT_FLOAT_EQ(time.GetDeltaTime(), 0.02f);
    struct Case
    {
        std::uint8_t flag;
        const TimeManager* time;
        int frames;
    };
    const Case cases[] = {
        {0, &time, 1},   // not playing: per frame, though the time manager is there
        {1, &time, 17},  // playing: by the frame time
        {0, nullptr, 1}, // not playing, no time manager
    };
    for (const Case& c : cases)
    {
        GetFlareManager().AddCamera(m_Camera->GetInstanceID()); // dark again
        SetGlobalModeFlag(c.flag);
        EXPECT_EQ(FramesToFullBrightness(c.time), c.frames)
            << "flag " << int(c.flag) << (c.time != nullptr ? ", time manager" : ", no time manager");
    }
}

} // namespace
} // namespace Orvex
