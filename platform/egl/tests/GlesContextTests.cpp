#include "platform/egl/GlesContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{

using platform::egl::GlesContext;
using platform::egl::GlesContextOptions;

class GlesContextTest : public testing::TestWithParam<int>
{
};

TEST_P(GlesContextTest, ClearsAndReadsBackItsOwnDrawable)
{
    GlesContextOptions options;
    options.apiVersion = GetParam();
    options.width = 16;
    options.height = 8;
    std::string error;
    auto context = GlesContext::Create(options, &error);
    if (!context)
        GTEST_FAIL() << "EGL cannot give an OpenGL ES context here: " << error;

    EXPECT_EQ(GetParam(), context->ApiVersion());
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->IsCurrent());
    EXPECT_NE(nullptr, std::strstr(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "OpenGL ES"));

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(15, 7, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(255, pixel[0]);
    EXPECT_EQ(0, pixel[1]);
    EXPECT_EQ(255, pixel[3]);
    EXPECT_TRUE(context->Present());

    context->ReleaseCurrent();
    EXPECT_FALSE(context->IsCurrent());
}

INSTANTIATE_TEST_SUITE_P(ApiVersions, GlesContextTest, testing::Values(2, 3));

TEST(GlesContext, RefusesAnEmptyDrawable)
{
    GlesContextOptions options;
    options.width = 0;
    std::string error;
    EXPECT_EQ(nullptr, GlesContext::Create(options, &error));
    EXPECT_FALSE(error.empty());
}

TEST(GlesContext, FindsExtensionEntryPoints)
{
    GlesContextOptions options;
    auto context = GlesContext::Create(options);
    if (!context)
        GTEST_FAIL() << "EGL cannot give an OpenGL ES context here";
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_NE(nullptr, platform::egl::GetProcAddress("glGetProgramBinaryOES"));
    EXPECT_NE(nullptr, platform::egl::GetProcAddress("glClear"));
}

} // namespace

// The display's start on a thread of its own, each case in a fresh process
// (the display is the process's): the first context waits for it, and an
// exit while it runs ends the process cleanly.
TEST(GlesContext, APreparedDisplayGivesTheFirstContextAndLetsTheProcessExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::egl::PrepareDisplay();
            platform::egl::PrepareDisplay();
            GlesContextOptions options;
            options.width = 4;
            options.height = 4;
            auto context = GlesContext::Create(options);
            unsigned char pixel[4] = {};
            if (context != nullptr && context->MakeCurrent())
            {
                glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            }
            std::exit(pixel[1] == 255 ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EXIT(
        {
            platform::egl::PrepareDisplay();
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EXIT(
        {
            platform::egl::PrepareDisplay();
            platform::egl::FinishDisplayPreparation();
            platform::egl::FinishDisplayPreparation();
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}
