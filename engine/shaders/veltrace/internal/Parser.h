#pragma once

// The grammar of the shader language over the scanner's tokens, building
// the parse tree. No error recovery: the first syntax error ends the parse.

#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <string_view>

namespace Orvex::Veltrace
{
enum ParseResult
{
    kParseOk = 0,
    kParseSyntaxError = 1,
    kParseMemoryExhausted = 2,
};

// Parses `source` into `shader`, starting from `bottomState`.
int RunParser(std::string_view source, int rendererType, const ParserPassState& bottomState, ParsedShader& shader,
              ShaderErrors& errors);

} // namespace Orvex::Veltrace
