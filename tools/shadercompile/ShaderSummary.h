#pragma once

// Compiles a set of shader sources in order (later ones may fall back to or
// use passes of earlier ones, by name) and describes the result as stable
// text: properties, subshaders, passes, states, programs, fallback, errors.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::egl
{
class GlesContext;
}

namespace Orvex
{
struct ShaderSource
{
    std::string fileName;
    std::string text;
};

std::string CompileAndDescribeShaders(const std::vector<ShaderSource>& sources);

// An off-screen OpenGL ES 2.0 context with a current device, for compiling
// programs; null (with the reason) when EGL has none.
class HeadlessDevice
{
public:
    static std::unique_ptr<HeadlessDevice> Create(std::string* error);
    ~HeadlessDevice();

private:
    HeadlessDevice() = default;
    std::unique_ptr<platform::egl::GlesContext> m_Context;
};

} // namespace Orvex
