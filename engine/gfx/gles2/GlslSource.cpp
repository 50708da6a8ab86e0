#include "engine/gfx/gles2/GlslSource.h"

#include "engine/gfx/GraphicsCaps.h"

#include <cctype>
#include <cstdlib>

std::string ExtractDefineBlock(const std::string& name, const std::string& text, std::string& remainder)
{
    const std::string directive = "#ifdef " + name;
    const size_t start = text.find(directive);
    if (start == std::string::npos)
    {
        remainder = text;
        return std::string();
    }
    const size_t blockStart = start + directive.size();
    size_t position = blockStart;
    int depth = 1;
    while (true)
    {
        const size_t endif = text.find("#endif", position);
        if (endif == std::string::npos)
        {
            remainder = text;
            return std::string();
        }
        const size_t nestedIf = text.find("#if", position);
        if (nestedIf != std::string::npos && nestedIf < endif)
        {
            ++depth;
            position = nestedIf + 1;
            continue;
        }
        if (--depth == 0)
        {
            const size_t after = std::min(text.size(), endif + 7); // "#endif" and the line break after it
            remainder = text.substr(0, start) + text.substr(after);
            return text.substr(blockStart, endif - blockStart);
        }
        position = endif + 1;
    }
}

void SplitGlslStages(const std::string& source, std::string& outVertex, std::string& outFragment)
{
    std::string withoutVertex, common;
    const std::string vertexBlock = ExtractDefineBlock("VERTEX", source, withoutVertex);
    const std::string fragmentBlock = ExtractDefineBlock("FRAGMENT", withoutVertex, common);
    outVertex = common + vertexBlock;
    outFragment = common + fragmentBlock;
}

std::string AddFragmentPrecision(const std::string& fragment, bool highPrecision)
{
    size_t head = 0;
    while (head < fragment.size())
    {
        const char c = fragment[head];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++head;
        else if (c == '#')
        {
            const size_t lineEnd = fragment.find('\n', head);
            head = lineEnd == std::string::npos ? fragment.size() : lineEnd + 1;
        }
        else
            break;
    }
    const char* precision = highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    return fragment.substr(0, head) + precision + fragment.substr(head);
}

int CountOccurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

bool CanPatchFogPerVertex(const std::string& vertexText)
{
    return CountOccurrences(vertexText, "varying ") + 2 <= GetGraphicsCaps().maxVaryingVectors;
}

bool IsGlslArrayUniform(const std::string& name, int size, bool& outEndsInZeroIndex)
{
    outEndsInZeroIndex = name.size() >= 4 && name.compare(name.size() - 3, 3, "[0]") == 0;
    return size > 1 || outEndsInZeroIndex;
}

namespace
{

int GlslVersion(const std::string& text)
{
    const size_t at = text.find("#version");
    return at == std::string::npos ? 100 : std::atoi(text.c_str() + at + 8);
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Position just after the directive lines at the top, where declarations go.
size_t DeclarationPoint(const std::string& text)
{
    size_t position = 0;
    size_t lastDirectiveEnd = 0;
    while (position < text.size())
    {
        const size_t lineStart = text.find_first_not_of(" \t\r\n", position);
        if (lineStart == std::string::npos || text[lineStart] != '#')
            break;
        const std::string directive = text.substr(lineStart, text.find_first_of(" \t\r\n", lineStart) - lineStart);
        const size_t lineEnd = text.find('\n', lineStart);
        position = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        if (directive == "#version" || directive == "#extension")
            lastDirectiveEnd = position;
        else
            break;
    }
    return lastDirectiveEnd;
}

// The body of main(): position after its opening brace and of its closing one.
bool FindMainBody(const std::string& text, size_t& open, size_t& close)
{
    size_t at = text.find("void main");
    if (at == std::string::npos)
        return false;
    open = text.find('{', at);
    if (open == std::string::npos)
        return false;
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i)
    {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
        {
            close = i;
            ++open;
            return true;
        }
    }
    return false;
}

void ReplaceIdentifier(std::string& text, size_t from, size_t to, const std::string& name, const std::string& with)
{
    for (size_t at = text.find(name, from); at != std::string::npos && at < to; at = text.find(name, at + with.size()))
    {
        const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
        const bool endsWord = at + name.size() >= text.size() || !IsIdentifierChar(text[at + name.size()]);
        if (startsWord && endsWord)
        {
            text.replace(at, name.size(), with);
            to += with.size() - name.size();
        }
    }
}

std::string FogFactor(int fogMode)
{
    // x: density / sqrt(ln 2), y: density / ln 2, z: -1 / (end - start), w: end / (end - start)
    switch (fogMode)
    {
    case 1: return "clamp(_orvex_fogCoord * _orvex_FogParams.z + _orvex_FogParams.w, 0.0, 1.0)";
    case 2: return "clamp(exp2(-(_orvex_fogCoord * _orvex_FogParams.y)), 0.0, 1.0)";
    default:
        return "clamp(exp2(-(_orvex_fogCoord * _orvex_FogParams.x) * (_orvex_fogCoord * _orvex_FogParams.x)), 0.0, 1.0)";
    }
}

} // namespace

bool PatchGlslFog(std::string& vertex, std::string& fragment, int fogMode, bool perVertex)
{
    if (fogMode < 1 || fogMode > 3)
        return false;
    const bool modernDialect = GlslVersion(vertex) >= 150 || GlslVersion(fragment) >= 300;
    const std::string vertexOut = modernDialect ? "out" : "varying";
    const std::string fragmentIn = modernDialect ? "in" : "varying";

    // Vertex stage: fog after the statement that writes gl_Position.
    size_t vertexOpen = 0, vertexClose = 0;
    if (!FindMainBody(vertex, vertexOpen, vertexClose))
        return false;
    const size_t positionWrite = vertex.find("gl_Position", vertexOpen);
    if (positionWrite == std::string::npos || positionWrite > vertexClose)
        return false;
    const size_t statementEnd = vertex.find(';', positionWrite);
    if (statementEnd == std::string::npos || statementEnd > vertexClose)
        return false;

    // Fragment stage: the first output it recognises.
    size_t fragmentOpen = 0, fragmentClose = 0;
    if (!FindMainBody(fragment, fragmentOpen, fragmentClose))
        return false;
    std::string output;
    for (const char* candidate : {"gl_FragColor", "gl_FragData[0]", "_glesFragData[0]", "_glesFragColor"})
        if (fragment.find(candidate, fragmentOpen) < fragmentClose)
        {
            output = candidate;
            break;
        }
    if (output.empty())
        return false;

    std::string vertexDeclarations = "uniform highp vec4 _orvex_FogParams;\n";
    std::string vertexCode = "\n    float _orvex_fogCoord = gl_Position.z;\n";
    std::string fragmentDeclarations;
    std::string fragmentResult;
    if (perVertex)
    {
        vertexDeclarations += "uniform lowp vec4 _orvex_FogColor;\n" + vertexOut + " lowp vec4 _orvex_FogColorPreMul;\n" +
                              vertexOut + " lowp vec4 _orvex_FogVar;\n";
        vertexCode += "    float _orvex_fogFactor = " + FogFactor(fogMode) + ";\n" +
                      "    _orvex_FogVar = vec4(_orvex_fogFactor, _orvex_fogFactor, _orvex_fogFactor, 1.0);\n" +
                      "    _orvex_FogColorPreMul = vec4(_orvex_FogColor.rgb * (1.0 - _orvex_fogFactor), 0.0);\n";
        fragmentDeclarations = fragmentIn + " lowp vec4 _orvex_FogColorPreMul;\n" + fragmentIn + " lowp vec4 _orvex_FogVar;\n";
        fragmentResult = output + " = _patchFragColor * _orvex_FogVar + _orvex_FogColorPreMul;\n";
    }
    else
    {
        vertexDeclarations += vertexOut + " highp float _orvex_FogVar;\n";
        vertexCode += "    _orvex_FogVar = _orvex_fogCoord;\n";
        fragmentDeclarations = "uniform highp vec4 _orvex_FogParams;\nuniform lowp vec4 _orvex_FogColor;\n" + fragmentIn +
                               " highp float _orvex_FogVar;\n";
        std::string factor = FogFactor(fogMode);
        ReplaceIdentifier(factor, 0, factor.size(), "_orvex_fogCoord", "_orvex_FogVar");
        fragmentResult = "    float _orvex_fogFactor = " + factor + ";\n    " + output +
                         " = vec4(mix(_orvex_FogColor.rgb, _patchFragColor.rgb, _orvex_fogFactor), _patchFragColor.a);\n";
    }

    vertex.insert(statementEnd + 1, vertexCode);
    vertex.insert(DeclarationPoint(vertex), vertexDeclarations);

    ReplaceIdentifier(fragment, fragmentOpen, fragmentClose, output, "_patchFragColor");
    FindMainBody(fragment, fragmentOpen, fragmentClose);
    fragment.insert(fragmentClose, "    " + fragmentResult);
    fragment.insert(fragmentOpen, "\n    lowp vec4 _patchFragColor;\n");
    fragment.insert(DeclarationPoint(fragment), fragmentDeclarations);
    return true;
}
