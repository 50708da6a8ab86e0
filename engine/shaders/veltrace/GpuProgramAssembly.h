#pragma once

// Turns the parsed programs of a pass into programs of variants this
// device runs, and the platform test the grammar applies to SubProgram blocks.

#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <string>
#include <vector>

namespace Orvex::Veltrace
{
// True (skip) when a platform text is given, the renderer type has a name
// and that name does not occur in the text.
bool SkipSubProgramForPlatform(int rendererType, const char* platformText);
void SetKeywordMask(ParsedSubProgram& subProgram, const std::vector<std::string>& keywordNames);
// A program with one reference for the caller.
Program* BuildProgram(const ParsedProgram& parsed, int programType, int gpuProgramID, ShaderErrors& errors,
                      PropertyUsage* usage);
std::unique_ptr<SubProgram> BuildVariant(const ParsedSubProgram& parsed, ShaderErrors& errors, PropertyUsage* usage);

} // namespace Orvex::Veltrace
