/*
 * Adds fog to a GLSL shader pair by editing the source text of both stages. The vertex stage gains
 * code that turns gl_Position.z into a fog factor; the fragment stage writes its colour to a local
 * variable, which is blended with fog at the end of main. PatchShaderFog drives the edits, with
 * helpers supplying text for two variants: fog colour weighted per vertex (premultiplied) or mixed
 * per fragment. Positions come from plain text searches, so the order of the edits matters.
 */
#include "engine/gfx/gles2/ShaderFogPatch.h"

#include <cstring>

namespace Orvex
{
namespace
{

bool IsGlslSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

size_t SkipSpace(const std::string& s, size_t pos)
{
    while (pos < s.size() && IsGlslSpace(s[pos]))
        ++pos;
    return pos;
}

// Only the first directive counts; anything but "#version N" is version 0.
int ReadGlslVersion(const std::string& s)
{
    size_t pos = SkipSpace(s, 0);
    if (pos < s.size() && s[pos] == '#')
        pos = SkipSpace(s, pos + 1);
    if (s.compare(pos, 7, "version") != 0)
        return 0;
    pos = SkipSpace(s, pos + 7);
    int version = 0;
    // The bound keeps a long run of digits from overflowing int: the last step starts below
    // 100000, so the result stays under 1000000. "300 es" stops at the space and gives 300.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && version < 100000)
        version = version * 10 + (s[pos++] - '0');
    return version;
}

// Position after the statement at pos and the line ends following it;
// npos when no ';' follows or nothing but line ends comes after it.
size_t SkipStatement(const std::string& s, size_t pos)
{
    size_t semicolon = s.find(';', pos);
    if (semicolon == std::string::npos)
        return std::string::npos;
    pos = semicolon + 1;
    while (pos < s.size() && (s[pos] == '\n' || s[pos] == '\r'))
        ++pos;
    return pos < s.size() ? pos : std::string::npos;
}

// Text for the two stages. What the vertex string passes on, the fragment string must take in
// under the same name and type, or the program does not link.
struct Declarations
{
    const char* vertex;
    const char* fragment;
};

Declarations FogDeclarations(bool premultiplied, bool inOut)
{
    // The fog colour uniform belongs to the stage that weights it: the vertex stage here, the
    // fragment stage below.
    if (premultiplied)
    {
        if (inOut)
            return {"uniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\nout lowp vec4 "
                    "_orvex_FogColorPreMul;\nout lowp vec4 _orvex_FogVar;\n",
                    "in lowp vec4 _orvex_FogColorPreMul;\nin lowp vec4 _orvex_FogVar;\n"};
        return {"uniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\nvarying lowp vec4 "
                "_orvex_FogColorPreMul;\nvarying lowp vec4 _orvex_FogVar;\n",
                "varying lowp vec4 _orvex_FogColorPreMul;\nvarying lowp vec4 _orvex_FogVar;\n"};
    }
    if (inOut)
        return {"uniform highp vec4 _orvex_FogParams;\nout lowp float _orvex_FogVar;\n",
                "uniform lowp vec4 _orvex_FogColor;\nin lowp float _orvex_FogVar;\n"};
    return {"uniform highp vec4 _orvex_FogParams;\nvarying lowp float _orvex_FogVar;\n",
            "uniform lowp vec4 _orvex_FogColor;\nvarying lowp float _orvex_FogVar;\n"};
}

std::string FogComputation(int fogMode, bool premultiplied)
{
    // Alpha of the factor becomes 1 before the subtraction, so the weighted fog colour has alpha 0
    // and the fragment keeps its own alpha. With factor 0.25, fog red 0.8 and fragment red 0.4,
    // this yields 0.8 * 0.75 = 0.6, and the fragment stage 0.4 * 0.25 + 0.6 = 0.7.
    static const char* const kPremultipliedTail =
        "; _orvex_FogVar.a = 1.0;\n  _orvex_FogColorPreMul = _orvex_FogColor * (vec4(1.0)-_orvex_FogVar);\n";
    // A factor of 1 leaves the colour unfogged; 0 gives pure fog.
    std::string factor;
    std::string prefix;
    switch (fogMode)
    {
    case kFogLinear:
        factor = "clamp (_orvex_FogParams.z * gl_Position.z + _orvex_FogParams.w, 0.0, 1.0)";
        break;
    case kFogExp:
        prefix = "  float _patchFog = _orvex_FogParams.y * gl_Position.z;\n";
        factor = "clamp (exp2(-_patchFog), 0.0, 1.0)";
        break;
    case kFogExp2:
        prefix = "  float _patchFog = _orvex_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n";
        factor = "clamp (exp2(-_patchFog), 0.0, 1.0)";
        break;
    default:
        return {};
    }
    if (premultiplied)
        return prefix + "  _orvex_FogVar = vec4(" + factor + ")" + kPremultipliedTail;
    return prefix + "  _orvex_FogVar = " + factor + ";\n";
}

void ReplaceAll(std::string& s, size_t from, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (size_t pos = s.find(what, from); pos != std::string::npos; pos = s.find(what, pos + with.size()))
        s.replace(pos, what.size(), with);
}

} // namespace

// Declarations have to follow the leading directives, since GLSL wants #version before any other
// code. The skip ends at the first text that is not a directive, a comment included.
size_t SkipGlslPreamble(const std::string& source, size_t pos)
{
    for (;;)
    {
        pos = SkipSpace(source, pos);
        if (pos >= source.size() || source[pos] != '#')
            return pos;
        size_t lineEnd = source.find('\n', pos);
        pos = lineEnd == std::string::npos ? source.size() : lineEnd + 1;
    }
}

// Edits both strings in place, declarations first, so after a false return they can hold part of
// the patch.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool premultiplied)
{
    const size_t vertexCode = SkipGlslPreamble(vertexSource);
    const size_t fragmentCode = SkipGlslPreamble(fragmentSource);
    const int version = ReadGlslVersion(premultiplied ? vertexSource : fragmentSource);
    // "#version 300 es" selects in/out; version 100 or no directive selects varying.
    const Declarations declarations = FogDeclarations(premultiplied, version > 149);
    vertexSource.insert(vertexCode, declarations.vertex);
    fragmentSource.insert(fragmentCode, declarations.fragment);

    size_t position = vertexSource.find("gl_Position");
    if (position == std::string::npos)
        return false;
    // The inserted code reads gl_Position.z, so it must come after the statement that first
    // mentions it.
    position = SkipStatement(vertexSource, position);
    if (position == std::string::npos)
        return false;
    vertexSource.insert(position, FogComputation(fogMode, premultiplied));

    static const char* const kOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
    std::string output;
    for (const char* candidate : kOutputs)
        if (fragmentSource.find(candidate) != std::string::npos)
        {
            output = candidate;
            break;
        }
    if (output.empty())
        return false;

    const size_t mainPos = fragmentSource.find("main");
    const size_t brace = mainPos == std::string::npos ? std::string::npos : fragmentSource.find('{', mainPos);
    if (brace == std::string::npos)
        return false;
    fragmentSource.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    // Starting behind the brace leaves declarations ahead of main untouched. This must precede the
    // tail, which writes the real output by name.
    ReplaceAll(fragmentSource, brace + 1, output, "_patchFragColor");

    // The last brace of the source is taken as the end of main, so no other function may follow
    // it.
    const size_t lastBrace = fragmentSource.rfind('}');
    if (lastBrace == std::string::npos || lastBrace <= brace)
        return false;
    std::string tail =
        premultiplied ? "\n  " + output + " = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n"
                      : "\n  _patchFragColor.rgb = mix (_orvex_FogColor.rgb, _patchFragColor.rgb, _orvex_FogVar); " +
                            output + " = _patchFragColor;\n";
    // One character before the brace: normally before the line feed that
    // precedes it. A brace right after code ("x;}") takes the tail itself,
    // or the tail would split the last statement.
    const bool spaceBeforeBrace = IsGlslSpace(fragmentSource[lastBrace - 1]);
    fragmentSource.insert(spaceBeforeBrace ? lastBrace - 1 : lastBrace, tail);
    return true;
}

// Premultiplied fog adds two varyings, so a limit of 8 allows at most 6 in the source. Count
// before patching, or the added ones are counted too.
bool CanUsePremultipliedFog(const std::string& vertexSource, int maxVaryingVectors)
{
    int varyings = 0;
    for (size_t pos = vertexSource.find("varying "); pos != std::string::npos;
         pos = vertexSource.find("varying ", pos + 8))
        ++varyings;
    return maxVaryingVectors >= 2 + varyings;
}

bool IsArrayUniformName(const char* name, int length, int reportedArraySize, bool& isArray)
{
    // The length test demands a character before "[0]" and keeps the comparison from reading ahead
    // of the name. A name without the suffix but with a reported size of 4 returns true and leaves
    // isArray false.
    isArray = length >= 4 && std::strncmp(name + length - 3, "[0]", 3) == 0;
    return reportedArraySize > 1 || isArray;
}

} // namespace Orvex
