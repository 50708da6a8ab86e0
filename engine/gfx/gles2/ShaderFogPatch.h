#pragma once

#include "engine/gfx/FogMode.h"

#include <cstddef>
#include <string>

namespace Orvex
{
// Fixed-function fog for GLSL programs that have none of their own: the
// vertex program gains the fog factor from clip-space z, the fragment
// program mixes its output with the fog colour. The device sets the
// uniforms "_orvex_FogParams" and "_orvex_FogColor" after linking.
//
// Premultiplied fog is the per-vertex form: the vertex program also
// computes the fog colour's share, so the fragment program only adds it.

// Rewrites both sources in place; false when they cannot be patched (no
// gl_Position statement, no fragment output written, no fragment main body).
// On failure the sources may hold partial edits and must be discarded.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool premultiplied);

// Premultiplied fog needs two more varyings than the vertex program declares;
// the device passes its maximum of varying vectors.
bool CanUsePremultipliedFog(const std::string& vertexSource, int maxVaryingVectors);

// isArray: the name ends with "[0]" (length >= 4). True when the uniform is
// reported as an array of more than one element or isArray is set.
bool IsArrayUniformName(const char* name, int length, int reportedArraySize, bool& isArray);

// First position of actual code from `pos` on: past white space and whole
// preprocessor lines, where declarations may go after the directives.
size_t SkipGlslPreamble(const std::string& source, size_t pos = 0);

} // namespace Orvex
