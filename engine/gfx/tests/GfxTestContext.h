#pragma once

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "platform/egl/GlesContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A real OpenGL ES context and a current device of the requested version,
// with the data home (and so the program-binary cache) in a fresh temporary
// folder. Skips only when EGL cannot give a context at all.
class GfxDeviceTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orvex-gfx-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_DataHome = pattern;
        setenv("ORVEX_DATA_HOME", m_DataHome.c_str(), 1);
        ConsoleOutput().clear();
        SetConsolePrintHook(&CaptureConsole);
        CreateContextAndDevice();
    }

    void TearDown() override
    {
        DestroyContextAndDevice();
        std::error_code ignored;
        std::filesystem::remove_all(m_DataHome, ignored);
        SetConsolePrintHook(nullptr);
    }

    // Console lines printed since the test began (they are not echoed).
    static std::vector<std::string>& ConsoleOutput();
    static bool ConsoleContains(const std::string& text);

    void CreateContextAndDevice()
    {
        platform::egl::GlesContextOptions options;
        options.apiVersion = ApiVersion();
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        m_Context = platform::egl::GlesContext::Create(options, &error);
        if (!m_Context)
            GTEST_SKIP() << "EGL cannot give an OpenGL ES context here: " << error;
        ASSERT_TRUE(m_Context->MakeCurrent());
        SetGLProcAddressLoader(&platform::egl::GetProcAddress);
        ASSERT_TRUE(CreateGraphicsDevice(ApiVersion()));
        m_Device = GetGfxDevice();
        m_Device->SetViewport(0, 0, kWidth, kHeight);
        // What a camera sets before it draws.
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity);
    }

    void DestroyContextAndDevice()
    {
        DestroyGraphicsDevice();
        m_Device = nullptr;
        m_Context.reset();
    }

    virtual int ApiVersion() const { return GetParam(); }
    static int CaptureConsole(int level, const char* format, va_list args);

    // RGBA of one pixel of the back buffer.
    std::vector<int> ReadPixel(int x, int y) const;

    static constexpr int kWidth = 32;
    static constexpr int kHeight = 32;
    std::filesystem::path m_DataHome;
    std::unique_ptr<platform::egl::GlesContext> m_Context;
    GfxDevice* m_Device = nullptr;
};

inline std::string ApiVersionName(const testing::TestParamInfo<int>& info)
{
    return info.param == 3 ? "GLES30" : "GLES20";
}

#define ORVEX_GFX_DEVICE_TEST_SUITE(suite) \
    INSTANTIATE_TEST_SUITE_P(ApiVersions, suite, testing::Values(2, 3), ApiVersionName)
