#pragma once

// A current OpenGL ES device for a benchmark: a surfaceless context, the
// data home (and so the program-binary cache) in a fresh temporary folder
// removed afterwards, and the driver's console chatter silenced.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "platform/egl/GlesContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Orvex
{
struct BenchDevice
{
    std::unique_ptr<platform::egl::GlesContext> context;
    GfxDevice* device = nullptr;
    std::string home;

    explicit BenchDevice(benchmark::State& state)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-gfx-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            home = pattern;
            setenv("ORVEX_DATA_HOME", home.c_str(), 1);
        }
        SetConsolePrintHook(&QuietConsole);
        platform::egl::GlesContextOptions options;
        context = platform::egl::GlesContext::Create(options);
        if (!context || !context->MakeCurrent())
        {
            state.SkipWithError("no OpenGL ES context");
            return;
        }
        SetGLProcAddressLoader(&platform::egl::GetProcAddress);
        CreateGraphicsDevice(context->ApiVersion());
        device = GetGfxDevice();
    }
    ~BenchDevice()
    {
        DestroyGraphicsDevice();
        SetConsolePrintHook(nullptr);
        if (!home.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        }
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

private:
    // The driver's identification and extension list would drown the results.
    static int QuietConsole(int level, const char*, va_list) { return level == kPrinterConsole ? 0 : 1; }
};

} // namespace Orvex
