/*
 * Chooses what to do with a program text from the tag at its start and the renderer of the real
 * device. CreateGpuProgramFromText builds the program or returns null; IsGpuProgramTextSupported
 * answers from the tags without building anything. Each has its own chain of tag tests, so a new
 * tag has to go into both.
 */
#include "engine/gfx/internal/GpuProgramFactory.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"

#include <cstring>
#include <string>

namespace Orvex
{
namespace
{

// The comparison stops at the terminator, so a text shorter than the prefix simply does not match.
bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Program texts for other renderers and platforms; they are skipped quietly.
bool IsForeignProgram(const char* text)
{
    static const char* const kPrefixes[] = {
        "!!ARBvp1.0",  "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL",         "vs_1_1",  "vs_2_0",
        "vs_3_0",      "ps_2_0",         "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11", "vs_4_0",
        "vs_5_0",      "ps_dx11",        "ps_4_0",     "ps_5_0",         "gs_4_0",         "gs_5_0",  "hs_5_0",
        "ds_5_0",      "vs_360",         "ps_360",     "sce_vp_rsx",     "sce_fp_rsx",     "agal_vs", "agal_ps",
        "sce_vp_psp2", "sce_fp_psp2",    "sce_vs",     "sce_ps",         "sce_hs",         "sce_ds",  "sce_gs"};
    // A short prefix also covers longer tags: "vs_4_0" matches "vs_4_0_level_9" too.
    for (const char* prefix : kPrefixes)
        if (StartsWith(text, prefix))
            return true;
    return false;
}

int CurrentRenderer()
{
    GfxDevice* device = GetRealGfxDevice();
    return device != nullptr ? device->GetRenderer() : 0;
}

bool IsGles2Renderer(int renderer)
{
    return renderer == kRendererGLES20 || renderer == kRendererGLES20Desktop;
}

} // namespace

// A null result need not come with an error: a known tag for another renderer just returns null.
GpuProgram* CreateGpuProgramFromText(const char* text, CreateGpuProgramOutput& output)
{
    if (text == nullptr || *text == '\0')
    {
        output.errors.push_back("Empty program string");
        return nullptr;
    }
    const int renderer = CurrentRenderer();
    // "!!GLES3" must be tested before "!!GLES", which is its prefix; otherwise a GLES3 text would
    // take the GLES 2 branch. Adding 7 skips the tag, so the source starts right behind it.
    if (StartsWith(text, "!!GLES3"))
        return renderer == kRendererGLES30 ? new GlslGpuProgramGLES(text + 7, output) : nullptr;
    if (StartsWith(text, "!!GLES"))
        return IsGles2Renderer(renderer) ? new GlslGpuProgramGLES(text + 6, output) : nullptr;
    if (StartsWith(text, "!!ATIfs1.0"))
    {
        PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return nullptr;
    }
    if (std::strcmp(text, "!!error") == 0)
    {
        PrintConsole("Shader had programs with errors, disabling subshader\n");
        return nullptr;
    }
    if (IsForeignProgram(text))
        return nullptr;
    output.errors.push_back(LogFormat("Unrecognized program string: %.10s ...", text));
    return nullptr;
}

bool IsGpuProgramTextSupported(const char* text)
{
    const int renderer = CurrentRenderer();
    // Tested before the null check, so this renderer accepts even a null text.
    if (renderer == kRendererAnyProgram)
        return true;
    if (text == nullptr)
        return false;
    if (StartsWith(text, "!!GLES3"))
        return renderer == kRendererGLES30;
    if (StartsWith(text, "!!GLES"))
        return IsGles2Renderer(renderer);
    if (StartsWith(text, "!!ATIfs1.0"))
    {
        PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return false;
    }
    // An unknown tag counts as supported here; its error comes from CreateGpuProgramFromText.
    return !IsForeignProgram(text);
}

} // namespace Orvex
