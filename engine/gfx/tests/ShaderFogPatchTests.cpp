/*
 * Compares the text PatchShaderFog produces with the expected GLSL, without a GL context. The
 * function rewrites both sources in place: declarations go in near the top, the vertex stage
 * computes a fog factor after gl_Position, and the fragment stage collects its colour in
 * _patchFragColor before one final fogged write. The last tests check CanUsePremultipliedFog and
 * IsArrayUniformName, which work on names and counts.
 */
#include "engine/gfx/gles2/ShaderFogPatch.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex
{
namespace
{

// Opens with a directive so the tests can see that declarations are inserted after it, not before.
const char* const kVertex100 = "#define SHADOWS 0\n"
                               "attribute vec4 _glesVertex;\n"
                               "uniform highp mat4 glstate_matrix_mvp;\n"
                               "void main() {\n"
                               "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                               "}\n";

const char* const kFragment100 = "precision mediump float;\n"
                                 "uniform lowp vec4 _Color;\n"
                                 "void main() {\n"
                                 "  gl_FragColor = _Color;\n"
                                 "}\n";

int Count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1))
        ++n;
    return n;
}

} // namespace

TEST(ShaderFogPatch, LinearFogProducesTheExpectedText)
{
    std::string vs = kVertex100, fs = kFragment100;
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogLinear, false));
    // The factor is 1 for no fog and 0 for full fog. With _orvex_FogParams.z = -0.1 and .w = 1.0,
    // a position z of 5 gives 0.5, and a z of 20 gives -1, which the clamp raises to 0.
    EXPECT_EQ(vs, "#define SHADOWS 0\n"
                  "uniform highp vec4 _orvex_FogParams;\n"
                  "varying lowp float _orvex_FogVar;\n"
                  "attribute vec4 _glesVertex;\n"
                  "uniform highp mat4 glstate_matrix_mvp;\n"
                  "void main() {\n"
                  "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                  "  _orvex_FogVar = clamp (_orvex_FogParams.z * gl_Position.z + _orvex_FogParams.w, 0.0, 1.0);\n"
                  "}\n");
    // With no directive to skip, the declarations land ahead of the precision statement. That
    // works because both spell out lowp and need no default float precision. The mix touches rgb
    // only, so alpha passes through unchanged.
    EXPECT_EQ(fs, "uniform lowp vec4 _orvex_FogColor;\n"
                  "varying lowp float _orvex_FogVar;\n"
                  "precision mediump float;\n"
                  "uniform lowp vec4 _Color;\n"
                  "void main() {\n"
                  "lowp vec4 _patchFragColor;\n"
                  "\n"
                  "  _patchFragColor = _Color;\n"
                  "  _patchFragColor.rgb = mix (_orvex_FogColor.rgb, _patchFragColor.rgb, _orvex_FogVar); gl_FragColor "
                  "= _patchFragColor;\n"
                  "\n}\n");
}

TEST(ShaderFogPatch, PremultipliedExp2ReadsTheVertexVersion)
{
    std::string vs =
        std::string("#version 300 es\n#define X 1\n") + "in vec4 v;\nvoid main() {\n  gl_Position = v;\n}\n";
    std::string fs =
        "#version 300 es\nout lowp vec4 _glesFragColor;\nvoid main() {\n  _glesFragColor = vec4(1.0);\n}\n";
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogExp2, true));
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix and leaves the rest of the text open.
    EXPECT_EQ(
        vs.rfind(
            "#version 300 es\n#define X 1\nuniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\n"
            "out lowp vec4 _orvex_FogColorPreMul;\nout lowp vec4 _orvex_FogVar;\nin vec4 v;\n",
            0),
        0u);
    // Setting _orvex_FogVar.a to 1 makes the alpha of _orvex_FogColorPreMul 0, so the fragment's
    // final multiply and add keeps its own alpha. For the factor itself, _orvex_FogParams.x = 0.5
    // and a z of 2 give 1, squared 1, and exp2(-1) = 0.5.
    EXPECT_NE(vs.find("  gl_Position = v;\n"
                      "  float _patchFog = _orvex_FogParams.x * gl_Position.z;\n"
                      "  _patchFog = _patchFog * _patchFog;\n"
                      "  _orvex_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _orvex_FogVar.a = 1.0;\n"
                      "  _orvex_FogColorPreMul = _orvex_FogColor * (vec4(1.0)-_orvex_FogVar);\n}"),
              std::string::npos);
    EXPECT_EQ(fs.rfind("#version 300 es\nin lowp vec4 _orvex_FogColorPreMul;\nin lowp vec4 _orvex_FogVar;\nout lowp "
                       "vec4 _glesFragColor;\n",
                       0),
              0u);
    EXPECT_NE(fs.find("\n  _glesFragColor = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n"),
              std::string::npos);
    EXPECT_EQ(Count(fs, "_glesFragColor"), 2); // the declaration and the final write
}

TEST(ShaderFogPatch, VersionOnlyFromTheFirstDirective)
{
    // A define first: version 0, so the varying forms even though 300 follows.
    std::string vs = "#define A 1\n#version 300 es\nvoid main() {\n  gl_Position = vec4(0.0);\n}\n";
    std::string fs = "#define A 1\n#version 300 es\nvoid main() {\n  gl_FragColor = vec4(0.0);\n}\n";
    // Exponential fog reads _orvex_FogParams.y, where squared exponential reads .x and linear
    // reads .z and .w. These sources are never compiled, since GLSL wants #version ahead of other
    // directives.
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogExp, false));
    EXPECT_NE(vs.find("varying lowp float _orvex_FogVar;"), std::string::npos);
    EXPECT_NE(vs.find("float _patchFog = _orvex_FogParams.y * gl_Position.z;"), std::string::npos);
}

// The mode affects the vertex stage only: the varying is declared but not assigned, while the
// fragment stage still gets its mix, and the call reports success.
TEST(ShaderFogPatch, ModeZeroDeclaresButComputesNothing)
{
    std::string vs = kVertex100, fs = kFragment100;
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogDisabled, false));
    EXPECT_NE(vs.find("varying lowp float _orvex_FogVar;"), std::string::npos);
    EXPECT_EQ(vs.find("_orvex_FogVar ="), std::string::npos);
    EXPECT_NE(fs.find("mix (_orvex_FogColor.rgb"), std::string::npos);
}

TEST(ShaderFogPatch, FragDataWinsOverFragColor)
{
    std::string vs = kVertex100;
    std::string fs = "void main() {\n  gl_FragColor = vec4(1.0);\n  gl_FragData[0] = vec4(0.5);\n}\n";
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogLinear, false));
    // The original write now goes to _patchFragColor, so the one occurrence left is the write
    // added at the end; a count of 2 would mean the redirect was missed.
    EXPECT_EQ(Count(fs, "gl_FragData[0]"), 1); // only the final write
    EXPECT_EQ(Count(fs, "gl_FragColor"), 1);   // left alone
}

TEST(ShaderFogPatch, ABraceRightAfterTheLastStatementKeepsItWhole)
{
    std::string vs = kVertex100;
    std::string fs = "void main() { gl_FragColor = vec4(1.0);}";
    ASSERT_TRUE(PatchShaderFog(vs, fs, kFogLinear, true));
    // The inserted code has to go between the semicolon and the brace. Cutting one character too
    // early would lose the semicolon, and one too late would put the final write outside main.
    EXPECT_NE(fs.find("_patchFragColor = vec4(1.0);\n  gl_FragColor = _patchFragColor * _orvex_FogVar + "
                      "_orvex_FogColorPreMul;\n}"),
              std::string::npos)
        << fs;
}

TEST(ShaderFogPatch, FailsWithoutSomethingToPatch)
{
    struct Case
    {
        const char* name;
        const char* vs;
        const char* fs;
    };
    // The vertex cases lack the gl_Position statement or the closing brace after it. The fragment
    // cases lack an output, or mention gl_FragColor only in a function other than main. One bad
    // stage is enough for a false return.
    const Case cases[] = {
        {"no gl_Position", "void main() {}\n", kFragment100},
        {"nothing after the statement", "void main() { gl_Position = vec4(0.0);\n", kFragment100},
        {"no fragment output", kVertex100, "void main() {\n  discard;\n}\n"},
        {"no main body", kVertex100, "lowp vec4 f() { return gl_FragColor; }\n"},
    };
    for (const auto& c : cases)
    {
        std::string vs = c.vs, fs = c.fs;
        EXPECT_FALSE(PatchShaderFog(vs, fs, kFogLinear, false)) << c.name;
    }
}

// Premultiplied fog adds _orvex_FogVar and _orvex_FogColorPreMul. With a limit of 8, six existing
// varyings just fit (6 + 2 = 8), while seven would need 9.
TEST(ShaderFogPatch, PremultipliedNeedsTwoSpareVaryings)
{
    std::string six, seven;
    for (int i = 0; i < 6; ++i)
        six += "varying lowp vec4 v" + std::to_string(i) + ";\n";
    seven = six + "varying lowp vec4 v6;\n";
    EXPECT_TRUE(CanUsePremultipliedFog(six, 8));
    EXPECT_FALSE(CanUsePremultipliedFog(seven, 8));
}

// The return value and isArray answer different questions. A name counts as an array if it ends in
// "[0]" or its size is above 1, but isArray reports the suffix alone, so "_Bones" with size 4
// returns true and sets isArray to false. Starting isArray at true shows that it is written even
// when the call returns false.
TEST(ShaderFogPatch, ArrayUniformNames)
{
    bool isArray = true;
    EXPECT_FALSE(IsArrayUniformName("_Color", 6, 1, isArray));
    EXPECT_FALSE(isArray);
    EXPECT_TRUE(IsArrayUniformName("_Lights[0]", 10, 1, isArray));
    EXPECT_TRUE(isArray);
    EXPECT_TRUE(IsArrayUniformName("_Bones", 6, 4, isArray));
    EXPECT_FALSE(isArray);
    EXPECT_FALSE(IsArrayUniformName("[0]", 3, 1, isArray)); // too short to be a name
}

} // namespace Orvex
