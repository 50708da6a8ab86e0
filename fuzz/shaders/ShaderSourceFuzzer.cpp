// Feeds arbitrary bytes to the shader-language scanner, grammar and builder
// (without a graphics device, so programs are not compiled).

#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderCompiler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Orvex::Veltrace;
    ShaderErrors errors;
    std::unique_ptr<ParsedShader> parsed;
    RuntimeShader* shader = CompileShaderSource(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, 0,
                                                &parsed, errors, 8, nullptr);
    if (shader)
    {
        shader->Finish();
        delete shader;
    }
    return 0;
}
