#pragma once

// Fixed-function rendering on OpenGL ES: the classic state (vertex lighting,
// material, texture stages with texgen and combiners, fog, alpha test) is
// condensed into a key, and GLSL text generated for the key is compiled,
// linked and cached per device kind.

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles2/UniformCache.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Orvex
{
class BuiltinShaderParamValues;

// The device's fixed-function state a key is built from.
struct FixedFunctionState
{
    struct Stage
    {
        uint32_t colorCombiner;
        uint32_t alphaCombiner;
        int32_t dimension;
        int32_t texGen;
        bool identityMatrix;
        bool projected;
    };

    bool lighting = false;
    bool specular = false;
    int colorMaterial = 0; // 0 none, 1 emission, 2 ambient and diffuse
    int lightCount = 0;
    int lightTypes[8] = {};
    bool vertexColor = true;
    int topology = 0;
    int alphaFunc = 0;
    int stageCount = 0;
    Stage stages[8] = {};
};

struct FixedFunctionStateKey
{
    enum Flags : uint8_t
    {
        kLighting = 1 << 0,
        kSpecular = 1 << 1,
        kAllDirectional = 1 << 2,
        kPoints = 1 << 3,
        kNoVertexColor = 1 << 4,
        kColorMaterialAmbientDiffuse = 1 << 5,
        kColorMaterialEmission = 1 << 6,
    };

    uint32_t colorCombiner[8];
    uint32_t alphaCombiner[8];
    int32_t texGen[8];
    uint32_t lightTypes; // nibble i: type of light i; 0xF for none
    uint32_t stageBits;  // bit 2i texture matrix used, bit 2i+1 projected
    uint8_t cubeMask;
    uint8_t stageCount;
    uint8_t lightCount;
    int8_t fogMode;
    uint8_t alphaFunc;
    uint8_t flags;

    bool UsesMatrix(int stage) const { return (stageBits >> (2 * stage) & 1) != 0; }
    bool Projected(int stage) const { return (stageBits >> (2 * stage + 1) & 1) != 0; }
    bool IsCube(int stage) const { return (cubeMask >> stage & 1) != 0; }
    int LightType(int light) const { return static_cast<int>(lightTypes >> (4 * light) & 0xF); }
};

void BuildFixedFunctionStateKey(const FixedFunctionState& state, int fogMode, FixedFunctionStateKey& key);

// Orderings of the three caches: each compares only what its text depends on.
struct FixedFunctionProgramKeyLess
{
    bool operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const;
};
struct FixedFunctionVertexKeyLess
{
    bool operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const;
};
struct FixedFunctionFragmentKeyLess
{
    bool operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const;
};

// glslVersion 200 (OpenGL ES 2.0) or 300 (3.0); with uniform buffers the
// matrices are declared in the "_ffTransform" and "_ffUVTransform" blocks.
void GenerateFixedFunctionVertexShader(std::string& out, const FixedFunctionStateKey& key, int glslVersion,
                                       bool uniformBuffers);
void GenerateFixedFunctionFragmentShader(std::string& out, const FixedFunctionStateKey& key, int glslVersion);

class FixedFunctionProgram
{
public:
    // Links the two shaders (shared with other programs; the cache owns them).
    FixedFunctionProgram(GLuint vertexShader, GLuint fragmentShader);
    ~FixedFunctionProgram();
    FixedFunctionProgram(const FixedFunctionProgram&) = delete;
    FixedFunctionProgram& operator=(const FixedFunctionProgram&) = delete;

    // Makes the program current and uploads its values from the device's built-ins.
    void Apply(const BuiltinShaderParamValues& values);

    GLuint GetGLProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return m_Params; }

private:
    UniformCache m_Cache;
    GLuint m_Program = 0;
    GpuProgramParameters m_Params;
};

// One set of the three caches for a device kind; lives until cleared.
class FixedFunctionProgramCache
{
public:
    ~FixedFunctionProgramCache() = default;
    // The program for a key, generating and compiling what is missing.
    FixedFunctionProgram& GetProgram(const FixedFunctionStateKey& key, int glslVersion, bool uniformBuffers);
    // Deletes every shader and program (the context must be current).
    void Clear();

    size_t ProgramCount() const { return m_Programs.size(); }
    size_t VertexShaderCount() const { return m_VertexShaders.size(); }
    size_t FragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
    std::map<FixedFunctionStateKey, std::unique_ptr<FixedFunctionProgram>, FixedFunctionProgramKeyLess> m_Programs;
    std::map<FixedFunctionStateKey, GLuint, FixedFunctionVertexKeyLess> m_VertexShaders;
    std::map<FixedFunctionStateKey, GLuint, FixedFunctionFragmentKeyLess> m_FragmentShaders;
};

FixedFunctionProgramCache& GetFixedFunctionCacheGLES20();

// The texture stages of a fixed-function pass as the device keeps them.
struct TextureCombinersGLES
{
    int32_t stageCount;
    uint32_t colorCombiner[8];
    uint32_t alphaCombiner[8];
};

// Null when the stages need more texture-coordinate attributes than the device has.
std::unique_ptr<TextureCombinersGLES> CreateTextureCombiners(int stageCount, const uint32_t* colorCombiners,
                                                             const uint32_t* alphaCombiners);

} // namespace Orvex
