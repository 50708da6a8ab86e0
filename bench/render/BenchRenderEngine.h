#pragma once

// The engine with the texture, shader, render, mesh and player classes and
// the temporary texture pool over a headless device of the given OpenGL ES
// version and size, console quiet; made once per benchmark program.

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <cstdarg>
#include <string>

namespace Orvex::bench_render
{
inline int QuietConsole(int level, const char*, va_list)
{
    return level == kPrinterConsole ? 0 : 1;
}

struct BenchEngine
{
    engine_test::ScopedDataHome home;
    engine_test::HeadlessGfxDevice device;
    bool ready = false;

    BenchEngine(int apiVersion, int width, int height)
    {
        SetConsolePrintHook(&QuietConsole);
        StartObjectModel({&RegisterCoreClassCallbacks, &RegisterTexturesClasses, &RegisterShadersClasses,
                          &RegisterRenderClasses, &RegisterMeshClasses, &RegisterPlayerClassCallbacks});
        SetWorkingDirectory(home.Path());
        CreatePersistentManager();
        StartTexturesModule();
        StartShadersModule();
        StartRenderModule();
        StartMeshModule();
        CreateTemporaryRenderTexturePool();
        std::string error;
        ready = device.Start(apiVersion, width, height, &error);
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(width), float(height)});
    }
};

} // namespace Orvex::bench_render
