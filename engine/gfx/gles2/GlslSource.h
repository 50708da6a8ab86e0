#pragma once

#include <string>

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

// How often `word` occurs in `text`.
int CountOccurrences(const std::string& text, const std::string& word);

// Inserts fog for fog mode 1 (linear), 2 (exp) or 3 (exp2) into a vertex and
// fragment text pair. The per-vertex form computes the fog colour in the
// vertex stage. False when the vertex text writes no gl_Position or the
// fragment text has no output it recognises.
bool PatchGlslFog(std::string& vertex, std::string& fragment, int fogMode, bool perVertex);

// Whether the per-vertex fog form fits the device's varyings beside the
// vertex text's own.
bool CanPatchFogPerVertex(const std::string& vertexText);

// A uniform GL reports with `size` elements is an array when the size is
// above one or its name ends in "[0]" (`outEndsInZeroIndex`).
bool IsGlslArrayUniform(const std::string& name, int size, bool& outEndsInZeroIndex);
