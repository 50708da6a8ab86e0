#pragma once

// The door through which shader text becomes a runtime shader: parse
// (scanner and grammar) and build. One compile at a time (main thread).

#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <memory>
#include <string_view>

namespace Orvex::Veltrace
{
// Null on a syntax error (the errors say why).
std::unique_ptr<ParsedShader> ParseShaderSource(std::string_view text, int rendererType, ShaderErrors& errors);

// Null when the text does not parse, has errors, or nothing can run here;
// `outParsed` gets the tree when it parsed.
RuntimeShader* CompileShaderSource(std::string_view text, void* dependencyList, int lookupMode,
                                   std::unique_ptr<ParsedShader>* outParsed, ShaderErrors& errors, int rendererType,
                                   void* shaderAsset);

} // namespace Orvex::Veltrace
