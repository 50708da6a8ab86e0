#pragma once

#include <string>

// Fixed-function fog for GLSL programs that have none of their own: the
// vertex program gains the fog factor from clip-space z, the fragment
// program mixes its output with the fog colour. The device sets the
// uniforms "_orvex_FogParams" and "_orvex_FogColor" after linking.
enum FogMode
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

// Rewrites both sources in place; false when they cannot be patched (no
// gl_Position statement, no fragment output written, no fragment main body).
// On failure the sources may hold partial edits and must be discarded.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool premultiplied);

// Premultiplied fog needs two more varyings than the vertex program declares.
bool CanUsePremultipliedFog(const std::string& vertexSource, int maxVaryingVectors);

// isArray: the name ends with "[0]" (length >= 4). True when the uniform is
// reported as an array of more than one element or isArray is set.
bool IsArrayUniformName(const char* name, int length, int reportedArraySize, bool& isArray);
