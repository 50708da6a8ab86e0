#pragma once

#include <string>

namespace Orvex
{
// Text handling of the combined GLSL sources: one text holds both stages,
// each in its own "#ifdef VERTEX" / "#ifdef FRAGMENT" block.

// The text of the block "#ifdef <name>" ... its matching "#endif" (nested
// conditionals stay inside). `remainder` loses the block with its directives;
// both are left as they were when there is no complete block.
std::string ExtractDefineBlock(const std::string& name, const std::string& text, std::string& remainder);

// Splits a combined source into the vertex and fragment texts (the common
// text followed by each stage's block).
void SplitGlslStages(const std::string& source, std::string& outVertex, std::string& outFragment);

// The fragment text with its default precision inserted after the leading
// white space and preprocessor lines (extensions must come first).
std::string AddFragmentPrecision(const std::string& fragment, bool highPrecision);

} // namespace Orvex
