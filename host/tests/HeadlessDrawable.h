#pragma once

// A headless OpenGL ES drawable for the host's GL tests.

#include "platform/uikit/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::host_test
{
inline std::unique_ptr<platform::uikit::GlSurface> MakeDrawable(int width, int height, int apiVersion)
{
    platform::uikit::HeadlessFrontEnd frontEnd({});
    std::string error;
    auto drawable = frontEnd.CreateMainSurface(width, height, apiVersion, &error);
    EXPECT_NE(drawable, nullptr) << error;
    return drawable;
}
} // namespace Orvex::host_test
