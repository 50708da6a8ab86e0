#include "engine/shaders/veltrace/internal/Scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Veltrace;

namespace
{
// Tokens as short texts: "kw:<kind>", "id:x", "num:1.5", "str:x", "ref:x", "ch:{", "val:<kind>=<value>".
std::vector<std::string> Scan(const std::string& source, ShaderErrors* outErrors = nullptr, int* outLine = nullptr)
{
    ShaderErrors errors;
    Scanner scanner(source, errors);
    std::vector<std::string> tokens;
    for (Token t = scanner.Next(); t.kind != kTokEnd; t = scanner.Next())
    {
        switch (t.kind)
        {
        case kTokChar:
            tokens.push_back(std::string("ch:") + t.ch);
            break;
        case kTokIdentifier:
            tokens.push_back("id:" + t.text);
            break;
        case kTokString:
            tokens.push_back("str:" + t.text);
            break;
        case kTokReference:
            tokens.push_back("ref:" + t.text);
            break;
        case kTokNumber:
        {
            char text[32];
            std::snprintf(text, sizeof(text), "num:%g", t.number);
            tokens.push_back(text);
            break;
        }
        default:
            if (t.kind >= kTokCullMode)
                tokens.push_back("val:" + std::to_string(t.kind) + "=" + std::to_string(t.value));
            else
                tokens.push_back("kw:" + std::to_string(t.kind));
        }
    }
    if (outErrors)
        *outErrors = errors;
    if (outLine)
        *outLine = scanner.Line();
    return tokens;
}

std::string Kw(int kind)
{
    return "kw:" + std::to_string(kind);
}

std::string Val(int kind, int value)
{
    return "val:" + std::to_string(kind) + "=" + std::to_string(value);
}

struct ScanCase
{
    const char* source;
    std::vector<std::string> tokens;
};

TEST(Scanner, TokensOfTheLanguage)
{
    const ScanCase cases[] = {
        {"Shader SHADER shader sHaDeR", {Kw(kTokShader), Kw(kTokShader), Kw(kTokShader), Kw(kTokShader)}},
        {"shaders shader1 passes", {"id:shaders", "id:shader1", "id:passes"}},
        {"1.5e3", {"num:1.5", "id:e3"}},
        {"-.5 - 2 +1 3.", {"num:-0.5", "ch:-", "num:2", "ch:+", "num:1", "num:3"}},
        {"\"a\\\"b\"", {"str:a\\", "id:b", "ch:\""}},
        {"[_Color] [_Color.x] [ _Color]", {"ref:_Color", "ref:_Color.x", "ch:[", "id:_Color", "ch:]"}},
        {"#foo #line5", {"id:#foo", "id:#line5"}},
        {"less ZTest less", {"id:less", Kw(kTokZTest), Val(kTokCompareFunction, 2)}},
        {"ZTest [_Z] LEqual less", {Kw(kTokZTest), "ref:_Z", Val(kTokCompareFunction, 4), "id:less"}},
        {"SetTexture [_A] { shader } shader",
         {Kw(kTokSetTexture), "ref:_A", "ch:{", "id:shader", "ch:}", Kw(kTokShader)}},
        {"SetTexture [_A] { combine previous alpha }",
         {Kw(kTokSetTexture), "ref:_A", "ch:{", Kw(kTokCombine), Val(kTokCombinerSource, 4), "ch:}"}},
        {"SetTexture [_A] { combine previous  alpha }",
         {Kw(kTokSetTexture), "ref:_A", "ch:{", Kw(kTokCombine), Val(kTokCombinerSource, 0), "id:alpha", "ch:}"}},
        {"ColorMask RGB ColorMask 0 ColorMask A ColorMask rgba",
         {Kw(kTokColorMask), Val(kTokColorMaskValue, 14), Kw(kTokColorMask), Val(kTokColorMaskValue, 0),
          Kw(kTokColorMask), Val(kTokColorMaskValue, 1), Kw(kTokColorMask), Val(kTokColorMaskValue, 15)}},
        {"Bind \"a\", texcoord Bind \"b\", texcoord0 Bind \"c\", color Bind \"d\", color0",
         {Kw(kTokBind), "str:a", "ch:,", Val(kTokChannel, 4), Kw(kTokBind), "str:b", "ch:,", Val(kTokChannel, 5),
          Kw(kTokBind), "str:c", "ch:,", Val(kTokChannel, 2), Kw(kTokBind), "str:d", "ch:,", Val(kTokChannel, 2)}},
        {"ColorMaterial\n x AmbientAndDiffuse on", {Kw(kTokColorMaterial), Val(kTokColorMaterialMode, 2), Kw(kTokOn)}},
        {"Fog { Mode Off Color (1) } off",
         {Kw(kTokFog), "ch:{", Kw(kTokMode), Val(kTokFogMode, 0), Kw(kTokColor), "ch:(", "num:1", "ch:)", "ch:}",
          Kw(kTokOff)}},
        {"Stencil { Pass Replace Comp Always } Pass",
         {Kw(kTokStencil), "ch:{", Kw(kTokStencilPass), Val(kTokStencilOperation, 2), Kw(kTokComp),
          Val(kTokCompareFunction, 8), "ch:}", Kw(kTokPass)}},
        {"Blend ConstantColor OneMinusConstantAlpha",
         {Kw(kTokBlend), Val(kTokBlendFactor, 1), Val(kTokBlendFactor, 0)}},
        {"2D 2dx", {Val(kTokTextureDimension, 2), Val(kTokTextureDimension, 2), "id:x"}},
        {"// comment\n/* a /* nested */ still */ on", {Kw(kTokOn)}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(c.tokens, Scan(c.source)) << c.source;
}

struct LineCase
{
    const char* source;
    int line;
};

TEST(Scanner, CountsLines)
{
    const LineCase cases[] = {
        {"a\nb\r\nc\n\rd\re", 5}, {"\"x\ny\"", 2},      {"/* a\r\n b */", 2}, {"#line 40\nx", 40},
        {"#line 40\r\nx", 41},    {"#line 1 2\nx", 12}, {"#line\nx", 0},
        {"#line 1088888888888\nx", 100000000}, // past any real source: stops growing
    };
    for (const LineCase& c : cases)
    {
        int line = 0;
        Scan(c.source, nullptr, &line);
        EXPECT_EQ(c.line, line) << c.source;
    }
}

struct ErrorCase
{
    const char* source;
    const char* message;
    int line;
    bool warning;
    std::vector<std::string> tokens;
};

TEST(Scanner, DirectivesAndUnterminatedInput)
{
    const ErrorCase cases[] = {
        {"a\n#warning  look here\nb", "look here", 2, true, {"id:a", "id:b"}},
        {"#error bad\r\nb", "bad", 1, false, {"id:b"}},
        {"a\n#warning\nb", "Parse error: #warning not terminated", 2, false, {"id:a"}},
        {"#error text", "Parse error: #error not terminated", 1, false, {}},
        {"a\n/* /* */", "Parse error: Block comment not closed (EOF in comment)", 2, false, {"id:a"}},
        {"x\n#line 7", "Parse error: EOF in #LINE directive", 2, false, {"id:x"}},
    };
    for (const ErrorCase& c : cases)
    {
        ShaderErrors errors;
        EXPECT_EQ(c.tokens, Scan(c.source, &errors)) << c.source;
        ASSERT_EQ(1u, errors.Entries().size()) << c.source;
        const ShaderError& error = *errors.Entries().begin();
        EXPECT_EQ(c.message, error.message) << c.source;
        EXPECT_EQ(c.line, error.line) << c.source;
        EXPECT_EQ(c.warning, error.warning) << c.source;
    }
}

TEST(Scanner, NulEndsTheInput)
{
    EXPECT_EQ((std::vector<std::string>{"id:a"}), Scan(std::string("a\0b", 3)));
}

} // namespace
