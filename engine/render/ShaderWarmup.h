#pragma once

// Drawing every pass and keyword variant of every loaded shader once with a
// degenerate triangle, so that the driver compiles them before gameplay
// rather than at their first use; and the small pass checks the loops share.

namespace Orvex
{
class Material;

struct ShaderWarmupCounts
{
    int shaders = 0;
    int combinations = 0;
};

// Prints "Shader warmup: ..." to the console; does nothing without a dynamic vertex chunk.
ShaderWarmupCounts WarmupAllShaders();
// The same drawing, each pass with the current keywords, for the shaders
// compiled since the last call only, so the driver builds a newly loaded
// shader's programs on the frames that load it rather than at its first draw.
// With a budget (seconds, on the host clock) it stops before the draw that
// finds the budget used up, even within a shader, and the next call goes on
// from there. Prints nothing.
ShaderWarmupCounts PrepareNewlyParsedShaders(double budgetSeconds = 0);
// The player loop's step before the cameras draw: a frame's share of
// PrepareNewlyParsedShaders.
void PrepareNewShaders();
// The current quality level's soft vegetation.
bool GetSoftVegetation();
// True when the pass of the material's shader (active subshader) needs no option the quality level lacks.
bool CheckPassRequiredOptions(int passIndex, const Material& material);

} // namespace Orvex
