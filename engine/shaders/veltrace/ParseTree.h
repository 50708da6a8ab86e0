/*
 * Holds plain data that the parser fills and later stages read. A shader owns its subshaders, a
 * subshader its passes, and a normal pass one list of sub-programs per program type, all through
 * unique_ptr, so destroying the shader frees the whole tree. Render state values stay ValueRef or
 * ColorRef, so that a property can stand wherever a number can. Each pass holds a full copy of the
 * block state it was made from, so later changes to that state don't reach it.
 */
#pragma once

// The parse tree of one shader source: properties, subshaders with their
// passes (render state, GPU programs, texture stages), grab and use passes,
// fallback, dependencies and custom editor. The builder turns it into a
// runtime shader.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Veltrace
{
// A literal value (id -1) or a property read when the pass is applied.
struct ValueRef
{
    float value = 0.0f;
    // When this isn't -1 the property decides and value is ignored on reading.
    int32_t id = -1;

    static ValueRef Literal(float v) { return {v, -1}; }
    // Compares the reference, not what it resolves to: a property that currently holds 8 is not
    // equal to the literal 8.
    friend bool operator==(const ValueRef& a, const ValueRef& b) { return a.value == b.value && a.id == b.id; }
};

// Four components, or a whole vector property when vectorID is set.
struct ColorRef
{
    std::string name; // the parse tree's text of the whole-colour property
    ValueRef rgba[4];
    int32_t vectorID = -1;
};

using TagMap = std::map<int32_t, int32_t>;

enum
{
    // Targets 0 to 28, which also fits the 32 bits of the target mask.
    kChannelTargetCount = 29,
};

// Which shader channel (source) feeds which input (target 1-28).
struct ChannelBindingMap
{
    // Indexed by target; -1 means unbound. Slot 0 stays -1 when filled through BindChannel, since
    // target 0 only marks a source as used.
    int32_t source[kChannelTargetCount];
    // Bit n is set when target n has a source. The masks repeat what the table says, so change
    // them together through BindChannel or MergeChannelBindings.
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ChannelBindingMap() { Reset(); }
    void Reset()
    {
        for (int32_t& s : source)
            s = -1;
        targetMask = sourceMask = 0;
    }
};

// Stencil operations as the parser writes them: pass, fail, depth-fail, compare.
struct ParserStencilOps
{
    // These four defaults must stay the same as the literals tested by IsDefaultStencil in the
    // pass render state; otherwise an untouched block would switch stencil on.
    ValueRef pass = ValueRef::Literal(0);
    ValueRef fail = ValueRef::Literal(0);
    ValueRef zfail = ValueRef::Literal(0);
    ValueRef comp = ValueRef::Literal(8);
};

// The current state of a block while parsing; every block and parsed pass
// works on its own copy.
struct ParserPassState
{
    std::string name;
    ValueRef depthTest, depthWrite, alphaTestFunction, alphaTestReference, shininess, cullMode;
    ValueRef offsetFactor, offsetUnits;
    bool lighting = false;
    ValueRef alphaToMask;
    ValueRef blendSrcColor, blendDstColor, blendSrcAlpha, blendDstAlpha;
    ValueRef blendOpColor, blendOpAlpha;
    ValueRef colorMask;
    ColorRef constantColor;
    ColorRef materialDiffuse, materialAmbient, materialSpecular, materialEmission;
    bool separateSpecular = false;
    ParserStencilOps stencilOps, stencilOpsFront, stencilOpsBack;
    ValueRef stencilReadMask, stencilWriteMask, stencilReference;
    ValueRef fogStart, fogEnd, fogDensity;
    ColorRef fogColor;
    // With -1 the pass follows the scene's fog mode; 0 turns fog off.
    int32_t fogMode = -1;
    int32_t gpuProgramID = -1;
    int32_t colorMaterialMode = 0;
    ChannelBindingMap channelBindings;
    TagMap tags;
    int32_t lod = 0;

    ParserPassState() { SetDefaults(); }
    void SetDefaults();

private:
    // Tag for the constructor that skips SetDefaults, which SetDefaults itself needs to get a
    // blank state.
    struct NoDefaults
    {
    };
    explicit ParserPassState(NoDefaults) {}
};

enum PropertyType
{
    kPropColor = 0,
    kPropVector = 1,
    kPropFloat = 2,
    kPropRange = 3,
    kPropTexture = 4,
};

struct TextureOptions
{
    std::string matrixName;
    std::string defaultTextureName;
    int32_t dimension = 5;
    int32_t texGenMode = 0;
};

struct PropertyDescription
{
    std::string name;
    std::string description;
    // Attributes other than the two that are turned into flags.
    std::vector<std::string> attributes;
    int32_t type = kPropFloat;
    int32_t flags = 0; // bit 0 HideInInspector, bit 1 PerRendererData
    // The layout depends on type: four components for colours and vectors, one value for floats,
    // and value, minimum, maximum for ranges.
    float defaults[4] = {0, 0, 0, 0};
    TextureOptions texture;
};

// One "settexture" block: texture, optional matrix, combiners, constant colour.
struct TextureStage
{
    int32_t textureName = -1;
    int32_t matrixName = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    ValueRef constantColor[4];
    int32_t constantColorVector = -1;
    bool hasConstantColor = false;
};

// Members are filled by position in AddValueBinding, so their order must not change alone. The
// same holds for the matrix and texture bindings below.
struct ValueBinding
{
    std::string name;
    int32_t baseType = 0; // 0 float, 1 int, 2 bool
    int32_t index = 0;
    int32_t columns = 1;
};

struct MatrixBinding
{
    std::string name;
    int32_t index = 0;
    // Only the rows vary; the column count is always passed as 4 when the parameters are built.
    int32_t rows = 4;
};

struct TextureBinding
{
    std::string name;
    int32_t index = 0;
    int32_t dimension = 2;
    int32_t samplerUnit = 0;
};

struct BufferBinding
{
    std::string name;
    int32_t index = 0;
};

struct ConstantBufferDecl
{
    std::string name;
    std::vector<MatrixBinding> matrices;
    std::vector<ValueBinding> values;
    // Size as declared; BuildVariant rounds it up to a multiple of 16.
    int32_t size = 0;
};

// One variant of a program as written in the source.
struct ParsedSubProgram
{
    std::string text;
    ChannelBindingMap channels;
    // Low 32 keyword bits first, then the high 32. Sub-programs with equal masks compete for the
    // same variant when the program is built.
    uint32_t keywordMask[2] = {0, 0};
    std::vector<ValueBinding> values;
    std::vector<MatrixBinding> matrices;
    std::vector<TextureBinding> textures;
    std::vector<BufferBinding> buffers;
    // The last entry is the one that AddValueBinding and AddMatrixBinding write to.
    std::vector<ConstantBufferDecl> constantBuffers;
    std::vector<std::pair<std::string, int32_t>> constantBufferBindings;

    void AddValueBinding(int baseType, int index, int columns, const std::string& name);
    void AddMatrixBinding(int index, const std::string& name, int rows);
    void AddTextureBinding(int index, const std::string& name, int dimension, int samplerUnit);
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBinding(const std::string& name, int index);
};

using ParsedProgram = std::vector<ParsedSubProgram>;

// Used as array indices for the programs of a pass. They start at 1, so slot 0 has no named type,
// and the count is 6 for five types.
enum GpuProgramType
{
    kProgramVertex = 1,
    kProgramFragment = 2,
    kProgramGeometry = 3,
    kProgramHull = 4,
    kProgramDomain = 5,
    kProgramTypeCount = 6,
};

enum PassKind
{
    kPassNormal = 0,
    kPassUse = 1,
    kPassGrab = 2,
};

// Base for the mixed pass list of a subshader. The destructor must be virtual because passes are
// deleted through pointers to this type. Each derived constructor sets its own kind, which tells a
// reader which type to cast to.
struct ParserBasePass
{
    explicit ParserBasePass(int k) : kind(k) {}
    virtual ~ParserBasePass() = default;
    int32_t kind;
};

struct ParserPass : ParserBasePass
{
    explicit ParserPass(const ParserPassState& s) : ParserBasePass(kPassNormal), state(s) {}
    ParserPassState state;
    std::vector<TextureStage> textureStages;
    // Indexed by GpuProgramType; null where the pass has no program of that type.
    std::array<std::unique_ptr<ParsedProgram>, kProgramTypeCount> programs;
};

struct ParserUsePass : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kPassUse) {}
    std::string path;
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kPassGrab) {}
    std::string name;
    std::string textureName;
    TagMap tags;
};

struct ParsedSubShader
{
    // Order of the source is kept, with normal, use and grab passes mixed.
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    TagMap tags;
    int32_t lod = 0;
};

struct ParsedShader
{
    std::vector<PropertyDescription> properties;
    // Held by pointer, so a subshader keeps its address while further ones are added.
    std::vector<std::unique_ptr<ParsedSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;

    void AddColorProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float r, float g, float b, float a);
    void AddVectorProperty(const std::string& name, const std::string& description,
                           const std::vector<std::string>& attributes, float x, float y, float z, float w);
    void AddFloatProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value);
    void AddRangeProperty(const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value, float minimum, float maximum);
    void AddTextureProperty(const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, const TextureOptions& options);
};

} // namespace Orvex::Veltrace
