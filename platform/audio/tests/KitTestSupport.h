/*
 * Gives each test a fresh System that produces sound only when Render asks for it, so nothing
 * depends on a device or on real time. Sounds a test creates are left to the System's release.
 */
#pragma once

// A kit system on the offline output, started and released per test.

#include "platform/audio/System.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::audio
{
class OfflineKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Chosen before Create and Init, so the new system starts offline.
        SetOutputPreference(OutputPreference::kOffline);
        ASSERT_EQ(kOk, System::Create(&m_System));
        ASSERT_EQ(kOk, m_System->Init(100, 0, nullptr));
    }
    void TearDown() override { m_System->Release(); }

    std::vector<float> Render(unsigned int frames)
    {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_EQ(kOk, m_System->RenderOffline(out.data(), frames));
        return out;
    }

    Sound* MemorySound(const std::vector<std::uint8_t>& bytes, std::uint32_t mode = kModeOpenMemory | kMode2D)
    {
        CreateSoundInfo info;
        // The data pointer carries no size, so the byte count travels in the info.
        info.length = static_cast<unsigned int>(bytes.size());
        Sound* sound = nullptr;
        EXPECT_EQ(kOk, m_System->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode, &info, &sound));
        return sound;
    }

    System* m_System = nullptr;
};

} // namespace platform::audio
