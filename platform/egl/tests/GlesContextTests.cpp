#include "platform/egl/GlesContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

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

namespace
{
// The context's own drawable, cleared green and read back: 1 when it draws.
int DrawsOnThisThread(GlesContext* context, int width, int height, int apiVersion)
{
    if (context == nullptr || context->Width() != width || context->Height() != height ||
        context->ApiVersion() != apiVersion || !context->MakeCurrent())
        return 0;
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    context->ReleaseCurrent();
    return pixel[1] == 255 ? 1 : 0;
}
} // namespace

// The first context made ahead beside the display's start, each case in a
// fresh process: the first Create asking for its options gets it and draws
// with it on its own thread; one asking for others gets what it asked for;
// a context nobody took lets the process exit.
TEST(GlesContext, APreparedFirstContextGoesOnlyToACreateAskingForItsOptions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* what;
        int apiVersion, width, height; // the first Create's
    };
    const Case cases[] = {
        {"the same options", 3, 16, 8},
        {"another API version", 2, 16, 8},
        {"another width", 3, 32, 8},
        {"another height", 3, 16, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                GlesContextOptions prepared;
                prepared.apiVersion = 3;
                prepared.width = 16;
                prepared.height = 8;
                platform::egl::PrepareDisplay(&prepared);
                GlesContextOptions asked = prepared;
                asked.apiVersion = c.apiVersion;
                asked.width = c.width;
                asked.height = c.height;
                auto first = GlesContext::Create(asked);
                // The next Create with the prepared options makes a context of its own.
                auto second = GlesContext::Create(prepared);
                const int drawn = DrawsOnThisThread(first.get(), c.width, c.height, c.apiVersion) +
                                  DrawsOnThisThread(second.get(), 16, 8, 3);
                std::exit(drawn == 2 && first != second ? 7 : 1);
            },
            testing::ExitedWithCode(7), "");
    }
    EXPECT_EXIT(
        {
            GlesContextOptions prepared;
            platform::egl::PrepareDisplay(&prepared);
            platform::egl::FinishDisplayPreparation();
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}

// Drawing ahead, in a fresh process: it runs once on a thread and a context
// of its own, current there, while the first Create takes the prepared
// context without waiting for it; the end of the preparation waits for it.
// Without the likely options it does not run.
TEST(GlesContext, ADrawingAheadRunsOnAContextOfItsOwnWhileTheFirstContextIsTaken)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::promise<void> firstTaken;
            std::shared_future<void> taken = firstTaken.get_future().share();
            std::atomic<int> runs{0};
            std::atomic<bool> drew{false};
            std::atomic<EGLContext> aheadContext{EGL_NO_CONTEXT};
            const std::thread::id main = std::this_thread::get_id();
            GlesContextOptions prepared;
            prepared.width = 16;
            prepared.height = 8;
            platform::egl::PrepareDisplay(&prepared,
                                          [&]
                                          {
                                              ++runs;
                                              // The first Create returns before this ends.
                                              taken.wait();
                                              aheadContext = eglGetCurrentContext();
                                              glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
                                              glClear(GL_COLOR_BUFFER_BIT);
                                              unsigned char pixel[4] = {};
                                              glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                                              drew = pixel[1] == 255 && std::this_thread::get_id() != main;
                                          });
            auto first = GlesContext::Create(prepared);
            firstTaken.set_value();
            platform::egl::FinishDisplayPreparation();
            const bool firstDraws = DrawsOnThisThread(first.get(), 16, 8, 3) == 1;
            first->MakeCurrent();
            const bool ownContext = aheadContext != EGL_NO_CONTEXT && aheadContext != eglGetCurrentContext();
            std::exit(runs == 1 && drew && firstDraws && ownContext ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_EXIT(
        {
            bool ran = false;
            platform::egl::PrepareDisplay(nullptr, [&] { ran = true; });
            platform::egl::FinishDisplayPreparation();
            std::exit(ran ? 1 : 7);
        },
        testing::ExitedWithCode(7), "");
}
