/*
 * Fills the parse tree: default render state for a block, the bindings of a sub-program and the
 * property list of a shader. The Add methods are called in source order, and for values and
 * matrices that order decides where they land. Property methods share one helper for name, flags
 * and attributes and then set only the default slots their type uses.
 */
#include "engine/shaders/veltrace/ParseTree.h"

#include "engine/base/StringUtils.h"
#include "engine/shaders/FastPropertyName.h"

namespace Orvex::Veltrace
{
namespace
{
// The other components stay literal 0, so only alpha has to be set.
ColorRef OpaqueBlack()
{
    ColorRef color;
    color.rgba[3].value = 1.0f;
    return color;
}

// The two known attributes match without regard to case and become flag bits; they are not kept as
// text. With "hideininspector" and "Foo", flags is 1 and attributes holds just "Foo".
PropertyDescription Describe(const std::string& name, const std::string& description,
                             const std::vector<std::string>& attributes, int type)
{
    PropertyDescription desc;
    desc.name = name;
    desc.description = description;
    desc.type = type;
    for (const std::string& attribute : attributes)
    {
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            desc.flags |= 1;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            desc.flags |= 2;
        else
            desc.attributes.push_back(attribute);
    }
    return desc;
}
} // namespace

// Resets every member, including name, tags, lod and channel bindings, before setting the values
// that aren't zero. The assignment uses the NoDefaults constructor because the default constructor
// calls this method and would recurse without end.
void ParserPassState::SetDefaults()
{
    *this = ParserPassState{NoDefaults{}};
    depthTest = ValueRef::Literal(4);
    depthWrite = ValueRef::Literal(1);
    cullMode = ValueRef::Literal(2);
    blendSrcColor = blendSrcAlpha = ValueRef::Literal(1);
    colorMask = ValueRef::Literal(15);
    constantColor = materialDiffuse = materialAmbient = materialSpecular = materialEmission = OpaqueBlack();
    stencilReadMask = stencilWriteMask = ValueRef::Literal(255);
    // Fog refers to properties by default instead of literals, so its values are looked up when a
    // pass is applied. A block that sets its own fog replaces these references.
    fogStart = {0.0f, FastPropertyName("orvex_FogStart").id};
    fogEnd = {0.0f, FastPropertyName("orvex_FogEnd").id};
    fogDensity = {0.0f, FastPropertyName("orvex_FogDensity").id};
    fogColor = ColorRef{};
    fogColor.vectorID = FastPropertyName("orvex_FogColor").id;
}

// Goes to the most recently added constant buffer, or to the sub-program itself when there is none
// yet. Values outside any buffer must therefore be added before the first AddConstantBuffer call.
void ParsedSubProgram::AddValueBinding(int baseType, int index, int columns, const std::string& name)
{
    ValueBinding binding{name, baseType, index, columns};
    if (!constantBuffers.empty())
        constantBuffers.back().values.push_back(binding);
    else
        values.push_back(binding);
}

// Follows the same rule as AddValueBinding: the last constant buffer takes the matrix once one
// exists.
void ParsedSubProgram::AddMatrixBinding(int index, const std::string& name, int rows)
{
    MatrixBinding binding{name, index, rows};
    if (!constantBuffers.empty())
        constantBuffers.back().matrices.push_back(binding);
    else
        matrices.push_back(binding);
}

// Textures always belong to the sub-program, even after a constant buffer was added.
void ParsedSubProgram::AddTextureBinding(int index, const std::string& name, int dimension, int samplerUnit)
{
    textures.push_back({name, index, dimension, samplerUnit});
}

// From here on, value and matrix bindings go into this buffer until the next one is added.
void ParsedSubProgram::AddConstantBuffer(const std::string& name, int size)
{
    ConstantBufferDecl buffer;
    buffer.name = name;
    buffer.size = size;
    constantBuffers.push_back(std::move(buffer));
}

// Kept apart from the declaration and joined to it by name in BuildVariant, so no matching buffer
// has to exist yet.
void ParsedSubProgram::AddConstantBufferBinding(const std::string& name, int index)
{
    constantBufferBindings.emplace_back(name, index);
}

void ParsedShader::AddColorProperty(const std::string& name, const std::string& description,
                                    const std::vector<std::string>& attributes, float r, float g, float b, float a)
{
    PropertyDescription desc = Describe(name, description, attributes, kPropColor);
    desc.defaults[0] = r;
    desc.defaults[1] = g;
    desc.defaults[2] = b;
    desc.defaults[3] = a;
    properties.push_back(std::move(desc));
}

void ParsedShader::AddVectorProperty(const std::string& name, const std::string& description,
                                     const std::vector<std::string>& attributes, float x, float y, float z, float w)
{
    PropertyDescription desc = Describe(name, description, attributes, kPropVector);
    desc.defaults[0] = x;
    desc.defaults[1] = y;
    desc.defaults[2] = z;
    desc.defaults[3] = w;
    properties.push_back(std::move(desc));
}

void ParsedShader::AddFloatProperty(const std::string& name, const std::string& description,
                                    const std::vector<std::string>& attributes, float value)
{
    PropertyDescription desc = Describe(name, description, attributes, kPropFloat);
    desc.defaults[0] = value;
    properties.push_back(std::move(desc));
}

// Slot 0 holds the default and slots 1 and 2 the limits, so a range of 0 to 1 with default 0.5 is
// stored as 0.5, 0, 1, 0. The value is stored as given, without clamping.
void ParsedShader::AddRangeProperty(const std::string& name, const std::string& description,
                                    const std::vector<std::string>& attributes, float value, float minimum,
                                    float maximum)
{
    PropertyDescription desc = Describe(name, description, attributes, kPropRange);
    desc.defaults[0] = value;
    desc.defaults[1] = minimum;
    desc.defaults[2] = maximum;
    properties.push_back(std::move(desc));
}

// The numeric defaults stay 0; what a texture property needs is in its options.
void ParsedShader::AddTextureProperty(const std::string& name, const std::string& description,
                                      const std::vector<std::string>& attributes, const TextureOptions& options)
{
    PropertyDescription desc = Describe(name, description, attributes, kPropTexture);
    desc.texture = options;
    properties.push_back(std::move(desc));
}

} // namespace Orvex::Veltrace
