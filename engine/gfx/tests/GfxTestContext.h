#pragma once

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "platform/egl/GlesContext.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
// A real OpenGL ES context and a current device of the requested version,
// with the data home (and so the program-binary cache) in a fresh temporary
// folder. Fails when EGL cannot make a context of that version: a case
// written for it has nothing else to run on.
class GfxDeviceTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override { CreateContextAndDevice(); }
    void TearDown() override { DestroyContextAndDevice(); }

    void CreateContextAndDevice()
    {
        platform::egl::GlesContextOptions options;
        options.apiVersion = ApiVersion();
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        m_Context = platform::egl::GlesContext::Create(options, &error);
        if (!m_Context)
            GTEST_FAIL() << "EGL cannot make the OpenGL ES " << ApiVersion()
                         << ".0 context this case is written for: " << error;
        ASSERT_EQ(ApiVersion(), m_Context->ApiVersion())
            << "EGL gave an OpenGL ES " << m_Context->ApiVersion() << ".0 context for a case written for "
            << ApiVersion() << ".0";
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

    // RGBA of one pixel of the back buffer.
    std::vector<int> ReadPixel(int x, int y) const;

    static constexpr int kWidth = 32;
    static constexpr int kHeight = 32;
    engine_test::ScopedDataHome m_Home;
    // What the console printed since the test began.
    engine_test::ConsoleCapture m_Console;
    std::unique_ptr<platform::egl::GlesContext> m_Context;
    GfxDevice* m_Device = nullptr;
};

// The same on the OpenGL ES 3.0 device only.
class GfxDeviceGLES30Test : public GfxDeviceTest
{
protected:
    int ApiVersion() const override { return 3; }
};

inline std::string ApiVersionName(const testing::TestParamInfo<int>& info)
{
    return info.param == 3 ? "GLES30" : "GLES20";
}

#define ORVEX_GFX_DEVICE_TEST_SUITE(suite)                                                                             \
    INSTANTIATE_TEST_SUITE_P(ApiVersions, suite, testing::Values(2, 3), ApiVersionName)

// A suite whose cases are written for one version only.
#define ORVEX_GFX_DEVICE_TEST_SUITE_ON(suite, version)                                                                 \
    INSTANTIATE_TEST_SUITE_P(ApiVersions, suite, testing::Values(version), ApiVersionName)

} // namespace Orvex
