// What a draw costs the device when the material state does not change:
// filtered state setters, and draw preparation with a GLSL program whose
// uniforms are unchanged.

#include "BenchDevice.h"

#include "engine/gfx/GpuProgram.h"

#include <benchmark/benchmark.h>

namespace Orvex
{
namespace
{

// The state objects are made once, before the timed loop, and each pass hands over the same
// pointers. From the second pass on the device is asked for what it already has.
void RedundantMaterialState(benchmark::State& state)
{
    BenchDevice bench(state);
    // The constructor has already marked the run as skipped when there is no context, so returning
    // is enough.
    if (bench.device == nullptr)
        return;
    GfxDevice& device = *bench.device;
    GfxBlendState blendDesc{};
    blendDesc.srcBlend = blendDesc.srcBlendAlpha = kBlendSrcAlpha;
    blendDesc.dstBlend = blendDesc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    blendDesc.renderTargetWriteMask = 15;
    GfxDepthState depthDesc{};
    depthDesc.depthWrite = 1;
    depthDesc.depthFunc = kFuncLEqual;
    GfxRasterState rasterDesc{};
    rasterDesc.cullMode = kCullBack;
    const DeviceBlendState* blend = device.CreateBlendState(blendDesc);
    const DeviceDepthState* depth = device.CreateDepthState(depthDesc);
    const DeviceRasterState* raster = device.CreateRasterState(rasterDesc);
    for (auto _ : state)
    {
        device.SetBlendState(blend, 0.5f);
        device.SetDepthState(depth);
        device.SetRasterState(raster);
        device.SetStencilState(nullptr, 0);
    }
}
BENCHMARK(RedundantMaterialState);

void DrawPreparationWithUnchangedUniforms(benchmark::State& state)
{
    BenchDevice bench(state); // an OpenGL ES 3.0 context
    if (bench.device == nullptr)
        return;
    GfxDevice& device = *bench.device;
    // Both stages share one source, each under its own define.
    const char* source = "!!GLES3#ifdef VERTEX\n"
                         "attribute vec4 _glesVertex;\n"
                         "uniform mat4 glstate_matrix_mvp;\n"
                         "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                         "#endif\n"
                         "#ifdef FRAGMENT\n"
                         "uniform lowp vec4 _Color;\n"
                         "uniform lowp vec4 _Tint;\n"
                         "void main() { gl_FragColor = _Color * _Tint; }\n"
                         "#endif\n";
    CreateGpuProgramOutput output;
    // Declared after the bench, so the program is released before the bench's destructor takes the
    // device down.
    std::unique_ptr<GpuProgram> program(device.CreateGpuProgram(source, output));
    if (!program || !program->IsSupported())
    {
        state.SkipWithError("program did not build");
        return;
    }
    // Room for two vec4 uniforms of four floats each. The loop does not write to it, so the values
    // stay the same in each pass.
    const float values[8] = {1, 0, 0, 1, 1, 1, 1, 1};
    // Zeroed arrays with one slot a stage; only the vertex slot is filled, and the others stay
    // null.
    GpuProgram* programs[kShaderStageCount] = {};
    GpuProgramParameters* params[kShaderStageCount] = {};
    const uint8_t* prepared[kShaderStageCount] = {};
    programs[kShaderVertex] = program.get();
    params[kShaderVertex] = output.parameters.get();
    // Points at the array above without copying, so the array must outlive the loop.
    prepared[kShaderVertex] = reinterpret_cast<const uint8_t*>(values);
    auto& threadable = static_cast<GfxThreadableDevice&>(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    for (auto _ : state)
    {
        // Each pass sets the program, its parameters and the same world matrix again, then
        // prepares a draw without issuing one, so the time is that of the preparation.
        threadable.SetShadersThreadable(programs, params, prepared);
        device.SetWorldMatrix(identity);
        device.BeforeDrawCall(false);
    }
}
BENCHMARK(DrawPreparationWithUnchangedUniforms);

} // namespace

} // namespace Orvex
