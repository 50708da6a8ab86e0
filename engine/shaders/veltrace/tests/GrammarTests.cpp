/*
 * Feeds short shader texts to the parser and compares the tree it returns, or the errors it
 * records, with fixed expectations. The tests that read a tree walk from the shader to its
 * subshaders, passes and programs. Two kinds of failure are kept apart: a syntax error yields a
 * null tree, while a bad channel binding or program block is recorded and the tree still comes
 * back. So a test asserts that the tree is non-null before it reads a field, and may still expect
 * entries in the error list.
 */
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/ShaderCompiler.h"
#include "engine/shaders/veltrace/TagRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex;
using namespace Orvex::Veltrace;

namespace
{
constexpr int kGles2 = 8;

// Fixes the renderer argument, so every test sees the platform choice made for kGles2. New errors
// go into the caller's object, which may serve several calls, as in the byte order mark test.
std::unique_ptr<ParsedShader> Parse(const std::string& text, ShaderErrors& errors)
{
    return ParseShaderSource(text, kGles2, errors);
}

// The cast is unchecked: the entry must be an ordinary Pass block, not a GrabPass or UsePass. An
// index out of range throws from at() instead of reading past the list. The reference is good only
// while the shader lives.
const ParserPass& PassAt(const ParsedShader& shader, size_t sub, size_t pass)
{
    return static_cast<const ParserPass&>(*shader.subShaders.at(sub)->passes.at(pass));
}

// The line is one-based and names the place where the parser gave up, not where the enclosing
// block began.
struct SyntaxCase
{
    const char* source;
    const char* message;
    int line;
};

TEST(Grammar, FirstErrorEndsTheParseWithItsLine)
{
    const SyntaxCase cases[] = {
        {"Shader \"A\" {\n SubShader {\n  Pass {\n   Bogus On\n  }\n }\n}", "Parse error: syntax error", 4},
        {"Shader \"A\" {\n", "Parse error: syntax error", 2},
        {"Shader \"A\" { } }", "Parse error: syntax error", 1},
        {"Shader A { }", "Parse error: syntax error", 1},
        {"Shader \"A\" {\n SubShader { }\n}", "Parse error: syntax error", 2},
        {"Shader \"A\" { Properties { _X (\"x\", Float) = (1) } }", "Parse error: syntax error", 1},
        {"Shader \"A\" {\n/* open", "Parse error: Block comment not closed (EOF in comment)", 2},
    };
    for (const SyntaxCase& c : cases)
    {
        ShaderErrors errors;
        EXPECT_EQ(nullptr, Parse(c.source, errors)) << c.source;
        ASSERT_FALSE(errors.Empty()) << c.source;
        // Only the first entry is compared. The assertion above must stay fatal, since an empty
        // list has no first entry to dereference.
        const ShaderError& first = *errors.Entries().begin();
        EXPECT_EQ(c.message, first.message) << c.source;
        EXPECT_EQ(c.line, first.line) << c.source;
    }
}

// None of the 3000 blocks is closed, so a parser without a depth limit would reach the end of the
// text and report a plain syntax error. The other message proves that the limit stopped it
// earlier.
TEST(Grammar, DeepNestingIsRefusedLikeAFullStack)
{
    std::string text = "Shader \"A\" {";
    for (int i = 0; i < 3000; ++i)
        text += " Category {";
    ShaderErrors errors;
    EXPECT_EQ(nullptr, Parse(text, errors));
    EXPECT_EQ("Parse error: memory exhausted", errors.Entries().begin()->message);
}

TEST(Grammar, EmptyShaderAndByteOrderMark)
{
    ShaderErrors errors;
    auto plain = Parse("Shader \"Empty\" { }", errors);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ("Empty", plain->name);
    EXPECT_TRUE(plain->properties.empty());
    EXPECT_TRUE(plain->subShaders.empty());
    // The three bytes EF BB BF are the UTF-8 mark and must be skipped before the first token. The
    // literal works because S is no hex digit; a letter from A to F there would be taken into the
    // last escape.
    auto marked = Parse("\xEF\xBB\xBFShader \"Empty\" { }", errors);
    ASSERT_NE(nullptr, marked);
    EXPECT_EQ("Empty", marked->name);
    EXPECT_TRUE(errors.Empty());
}

TEST(Grammar, PropertiesWithAttributesAndDefaults)
{
    ShaderErrors errors;
    // Each property line exercises a different default: three numbers for a colour, one for a
    // range, a negative number, four numbers under the type Float, and a texture name with
    // options.
    auto shader = Parse("Shader \"P\" { Properties {\n"
                        " [hideininspector] _C (\"Colour\", Color) = (1, 0.5, 0)\n"
                        " [Toggle] [PerRendererData] _R (\"Range\", Range(0, 2)) = 1\n"
                        " _F (\"Float\", Float) = -2.5\n"
                        " _V (\"Vector\", Float) = (1, 2, 3, 4)\n"
                        " _T (\"Tex\", 2D) = \"white\" { TexGen CubeReflect Matrix [_M] LightmapMode }\n"
                        "} }",
                        errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    ASSERT_EQ(5u, shader->properties.size());
    const PropertyDescription& color = shader->properties[0];
    EXPECT_EQ(kPropColor, color.type);
    // The lower-case spelling still matches, and a recognised attribute becomes a flag bit instead
    // of staying in the attribute list.
    EXPECT_EQ(1, color.flags);
    EXPECT_TRUE(color.attributes.empty());
    // The default gives only three numbers, so the fourth component is filled in as 1.
    EXPECT_EQ(1.0f, color.defaults[3]);
    const PropertyDescription& range = shader->properties[1];
    EXPECT_EQ(kPropRange, range.type);
    // PerRendererData sets bit 2, while Toggle is not turned into a flag and stays in the list as
    // text.
    EXPECT_EQ(2, range.flags);
    EXPECT_EQ(std::vector<std::string>{"Toggle"}, range.attributes);
    // A range keeps its value first and its two limits after it, so Range(0, 2) = 1 is stored as
    // 1, 0, 2.
    EXPECT_EQ(1.0f, range.defaults[0]);
    EXPECT_EQ(0.0f, range.defaults[1]);
    EXPECT_EQ(2.0f, range.defaults[2]);
    EXPECT_EQ(kPropFloat, shader->properties[2].type);
    EXPECT_EQ(-2.5f, shader->properties[2].defaults[0]);
    // The text says Float, but a default of four numbers turns the property into a vector.
    EXPECT_EQ(kPropVector, shader->properties[3].type);
    const PropertyDescription& texture = shader->properties[4];
    EXPECT_EQ(kPropTexture, texture.type);
    EXPECT_EQ("white", texture.texture.defaultTextureName);
    EXPECT_EQ(2, texture.texture.dimension);
    EXPECT_EQ(4, texture.texture.texGenMode);
    EXPECT_EQ("_M", texture.texture.matrixName);
}

TEST(Grammar, StateIsInheritedByLaterPassesOnly)
{
    ShaderErrors errors;
    // State written in an outer block reaches the passes that follow it. ZWrite Off and Cull Front
    // come before the first pass, while ZTest On and Lighting On come after it and so touch only
    // the second and third.
    auto shader = Parse("Shader \"S\" { Category { ZWrite Off\n"
                        " SubShader { Tags { \"Queue\"=\"Geometry\" } Cull Front\n"
                        "  Pass { Blend SrcAlpha OneMinusSrcAlpha Name \"first\" }\n"
                        "  ZTest On Lighting On\n"
                        "  Pass { Blend Off Cull Off ZTest Off }\n"
                        "  Pass { }\n"
                        " } } }",
                        errors);
    ASSERT_NE(nullptr, shader);
    const ParserPassState& first = PassAt(*shader, 0, 0).state;
    const ParserPassState& second = PassAt(*shader, 0, 1).state;
    const ParserPassState& third = PassAt(*shader, 0, 2).state;
    // Pass names are stored in upper case, which matters to whoever looks a pass up by name.
    EXPECT_EQ("FIRST", first.name);
    EXPECT_EQ(0.0f, first.depthWrite.value);
    EXPECT_EQ(1.0f, first.cullMode.value);
    // Blend was given one pair of factors, and the alpha channel takes the same pair as the
    // colour.
    EXPECT_EQ(5.0f, first.blendSrcAlpha.value);
    EXPECT_EQ(10.0f, first.blendDstAlpha.value);
    EXPECT_FALSE(first.lighting);
    // Blend Off is stored as the factors 1 and 0, so the source replaces the target.
    EXPECT_EQ(1.0f, second.blendSrcColor.value);
    EXPECT_EQ(0.0f, second.blendDstAlpha.value);
    EXPECT_EQ(0.0f, second.cullMode.value);
    EXPECT_EQ(0.0f, second.depthTest.value);
    EXPECT_TRUE(second.lighting);
    // The third pass sets nothing itself. It gets the ZTest and Cull of the SubShader, not the Off
    // values of its sibling, so a pass works on its own copy of the state.
    EXPECT_EQ(4.0f, third.depthTest.value);
    EXPECT_EQ(1.0f, third.cullMode.value);
    EXPECT_EQ("", third.name);
    // Tag names and values are interned without regard to case: "Queue" is found as "queue", and
    // "Geometry" equals "GEOMETRY".
    EXPECT_EQ(InternTag("GEOMETRY"), shader->subShaders[0]->tags.at(InternTag("queue")));
}

// Two rules meet here. Between nested blocks the outer value wins, so A stays "outer"; inside one
// block the later entry wins, so B ends as "two".
TEST(Grammar, TagsKeepTheEnclosingValueAndTheLastOfOneBlock)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"T\" { Category { Tags { \"A\"=\"outer\" }\n"
                        " SubShader { Tags { \"A\"=\"inner\" \"B\"=\"one\" \"B\"=\"two\" } Pass { } } } }",
                        errors);
    ASSERT_NE(nullptr, shader);
    const TagMap& tags = shader->subShaders[0]->tags;
    EXPECT_STREQ("outer", GetTagText(tags.at(InternTag("A"))));
    EXPECT_STREQ("two", GetTagText(tags.at(InternTag("B"))));
}

TEST(Grammar, ProgramsBlocksAndPlatforms)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"G\" { SubShader {\n"
                        " Program \"vp\" { SubProgram { \"outside\" } }\n"
                        " Pass {\n"
                        "  Program \"vp\" { SubProgram \"gles \" { \"kept\" Keywords { \"SPOT\" \"NEW_KEYWORD\" }\n"
                        "    Bind \"vertex\" Vertex Vector 0 [_C] Matrix 1 [_M] 3 Float 2 [_F]\n"
                        "    SetTexture 0 [_T] 2D 3 }\n"
                        "   SubProgram \"glesdesktop \" { \"skipped\" } SubProgram \"gles\" { \"skipped too\" } }\n"
                        "  Program \"vp\" { SubProgram { \"second\" } }\n"
                        "  Program \"xx\" { SubProgram { \"bad\" } }\n"
                        " }\n"
                        "} Fallback Off }",
                        errors);
    ASSERT_NE(nullptr, shader);
    EXPECT_TRUE(shader->fallbackOff);
    EXPECT_EQ("", shader->fallbackName);
    const ParserPass& pass = PassAt(*shader, 0, 0);
    ASSERT_TRUE(pass.programs[kProgramVertex]);
    ASSERT_EQ(1u, pass.programs[kProgramVertex]->size());
    // The duplicate is reported, yet it replaces the earlier program instead of being dropped or
    // appended.
    EXPECT_EQ("second", pass.programs[kProgramVertex]->front().text);
    std::vector<std::string> messages;
    for (const ShaderError& e : errors.Entries())
        messages.push_back(e.message + "@" + std::to_string(e.line));
    EXPECT_EQ((std::vector<std::string>{"Shader program of type 'vp' already exists@8", "Shader program had errors@9"}),
              messages);
}

TEST(Grammar, SubProgramBindingsAndKeywords)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"G\" { SubShader { Pass {\n"
                        "  Program \"fp\" { SubProgram \"gles \" { \"kept\" Keywords { \"SPOT\" \"POINT\" }\n"
                        "    Bind \"normal\" texcoord Vector 0 [_C] Matrix 1 [_M] 3 Float 2 [_F]\n"
                        "    ConstBuffer \"CB\" 20 Vector 4 [_InBuffer] BindCB \"CB\" 1\n"
                        "    SetTexture 0 [_T] 2D 3 SetTexture [_U] Cube }\n"
                        " } } } }",
                        errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    const ParsedSubProgram& sub = PassAt(*shader, 0, 0).programs[kProgramFragment]->front();
    EXPECT_EQ("kept", sub.text);
    // SPOT has index 0 and POINT index 3, so the mask is 1 + 8 = 9.
    EXPECT_EQ((1u << 0) | (1u << 3), sub.keywordMask[0]);
    // The array is indexed by target and holds the source: texcoord is 4 and normal is 1.
    EXPECT_EQ(1, sub.channels.source[4]);
    // Vector 0 and Float 2 are counted here. Vector 4 follows ConstBuffer and belongs to that
    // buffer's own list.
    ASSERT_EQ(2u, sub.values.size());
    EXPECT_EQ(4, sub.values[0].columns);
    EXPECT_EQ(1, sub.values[1].columns);
    ASSERT_EQ(1u, sub.matrices.size());
    // The number after the matrix name is its row count, not another index.
    EXPECT_EQ(3, sub.matrices[0].rows);
    ASSERT_EQ(1u, sub.constantBuffers.size());
    EXPECT_EQ(1u, sub.constantBuffers[0].values.size());
    ASSERT_EQ(2u, sub.textures.size());
    EXPECT_EQ(3, sub.textures[0].samplerUnit);
    // The second SetTexture gives neither index nor unit. It takes index 1, following the 0 before
    // it, and the same number as its sampler unit.
    EXPECT_EQ(1, sub.textures[1].index);
    EXPECT_EQ(1, sub.textures[1].samplerUnit);
    EXPECT_EQ(4, sub.textures[1].dimension);
}

TEST(Grammar, BindingIndicesNoIntHoldsAreSyntaxErrors)
{
    // A 32-bit int ends at 2147483647, so 3000000000 is too large just as 1e30 is, and -1e12 is
    // too small. Converting such a floating-point number to int is undefined in C++, so the range
    // has to be tested first.
    for (const char* index : {"1e30", "3000000000", "-1e12"})
    {
        ShaderErrors errors;
        auto shader = Parse(std::string("Shader \"G\" { SubShader { Pass {\n"
                                        "  Program \"fp\" { SubProgram \"gles \" { \"kept\"\n"
                                        "    Matrix ") +
                                index + " [_M] }\n } } } }",
                            errors);
        EXPECT_EQ(nullptr, shader) << index;
        EXPECT_FALSE(errors.Empty()) << index;
    }
}

TEST(Grammar, ChannelBindingsAreChecked)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"B\" { SubShader { Pass { BindChannels {\n"
                        " Bind \"normal\", color Bind \"color\", color } } } }",
                        errors);
    ASSERT_NE(nullptr, shader);
    // The rejected pair, normal (1) to color (2), is recorded without ending the parse.
    ASSERT_EQ(1u, errors.Entries().size());
    EXPECT_EQ("Invalid channel binding (1 to 2)", errors.Entries().begin()->message);
    const ChannelBindingMap& map = PassAt(*shader, 0, 0).state.channelBindings;
    EXPECT_EQ(2, map.source[2]);
    // Only the valid color binding sets its bit, 1 << 2 = 4; the refused one leaves no trace in
    // the map.
    EXPECT_EQ(1u << 2, map.targetMask);
}

TEST(Grammar, TextureStageCombiners)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"C\" { SubShader { Pass {\n"
                        " SetTexture [_A] { combine texture * primary double }\n"
                        " SetTexture [_B] { combine previous lerp(texture) constant ConstantColor (1, 0, 0, 1) }\n"
                        " SetTexture [_C] { combine texture, texture }\n"
                        " SetTexture [_D] { combine texture * primary + - one - previous quad Matrix [_Mat] }\n"
                        " SetTexture [_E]\n"
                        "} } }",
                        errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    const auto& stages = PassAt(*shader, 0, 0).textureStages;
    ASSERT_EQ(5u, stages.size());
    // The top byte follows the suffix: 2 for double here, 4 for quad in the fourth stage and 1
    // where none is written.
    EXPECT_EQ(0x02010103u, stages[0].colorCombiner);
    EXPECT_EQ(129u, (stages[1].colorCombiner >> 8) & 0xFF);
    EXPECT_TRUE(stages[1].hasConstantColor);
    // The part after the comma is the alpha combiner, packed apart from the colour one.
    EXPECT_EQ(5u, (stages[2].alphaCombiner >> 16) & 0xFF);
    EXPECT_EQ(4u, stages[2].alphaCombiner & 0xFF); // replace: no second operand
    EXPECT_EQ(0x0401C308u, stages[3].colorCombiner);
    EXPECT_EQ(FastPropertyName("_Mat").id, stages[3].matrixName);
    // A stage without a block still gets a usable default combiner, not zeros. Its alpha half has
    // the same operand and operation bytes as the explicit "texture" of the third stage.
    EXPECT_EQ(0x01010000u, stages[4].colorCombiner);
    EXPECT_EQ(0x01050004u, stages[4].alphaCombiner);
}

TEST(Grammar, GrabUseFallbackDependencyAndEditor)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"U\" { SubShader {\n"
                        " GrabPass { Name \"grab\" \"_Grabbed\" Tags { \"A\"=\"B\" } }\n"
                        " UsePass \"Other/PASS\" }\n"
                        " Fallback \"Diffuse\", 1\n"
                        " Dependency \"AddPassShader\" = \"Hidden/Add\"\n"
                        " CustomEditor \"Editor\" }",
                        errors);
    ASSERT_NE(nullptr, shader);
    // The casts rely on source order: passes of all kinds share one list, so GrabPass is entry 0
    // and UsePass entry 1.
    const auto& grab = static_cast<const ParserGrabPass&>(*shader->subShaders[0]->passes[0]);
    EXPECT_EQ("GRAB", grab.name);
    EXPECT_EQ("_Grabbed", grab.textureName);
    EXPECT_EQ(1u, grab.tags.size());
    // The pass name of a GrabPass is put in upper case, but texture names and UsePass paths keep
    // their spelling.
    EXPECT_EQ("Other/PASS", static_cast<const ParserUsePass&>(*shader->subShaders[0]->passes[1]).path);
    EXPECT_EQ("Diffuse", shader->fallbackName);
    EXPECT_FALSE(shader->fallbackOff);
    ASSERT_EQ(1u, shader->dependencies.size());
    EXPECT_EQ("Hidden/Add", shader->dependencies[0].second);
    EXPECT_EQ("Editor", shader->customEditor);
}

TEST(Grammar, StencilFogAndMaterialBlocks)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"F\" { SubShader { Pass {\n"
                        " Stencil { Ref [_Ref] Comp Equal Pass Replace ZFailBack Invert }\n"
                        " Fog { Mode Exp2 Density 0.5 Range 1, 2 Color (1, 1, 1, 1) }\n"
                        " Material { Diffuse [_Color] Shininess [_Shine] }\n"
                        " AlphaTest Greater 0.5 Offset 1.5, 2.7 ColorMaterial Emission GpuProgramID 7 LOD 250\n"
                        "} } }",
                        errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    const ParserPassState& s = PassAt(*shader, 0, 0).state;
    EXPECT_EQ(FastPropertyName("_Ref").id, s.stencilReference.id);
    EXPECT_EQ(3.0f, s.stencilOps.comp.value);
    EXPECT_EQ(2.0f, s.stencilOps.pass.value);
    // ZFailBack alters only the back-face set, while the plain Comp and Pass land in the general
    // one.
    EXPECT_EQ(5.0f, s.stencilOpsBack.zfail.value);
    EXPECT_EQ(3, s.fogMode);
    // An id of -1 marks a literal number; a bracketed name such as [_Ref] stores the property's id
    // instead.
    EXPECT_EQ(-1, s.fogStart.id);
    EXPECT_EQ(2.0f, s.fogEnd.value);
    EXPECT_EQ(FastPropertyName("_Color").id, s.materialDiffuse.vectorID);
    EXPECT_EQ(5.0f, s.alphaTestFunction.value);
    EXPECT_EQ(0.5f, s.alphaTestReference.value);
    EXPECT_EQ(1, s.colorMaterialMode);
    EXPECT_EQ(7, s.gpuProgramID);
    EXPECT_EQ(250, s.lod);
}

} // namespace
