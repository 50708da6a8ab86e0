/*
 * Turns one combined GLSL text into separate vertex and fragment sources. SplitGlslStages cuts the
 * VERTEX block out first, takes the FRAGMENT block from what is left, and puts the remaining
 * common text in front of both. AddFragmentPrecision then places a default float precision behind
 * the preamble of a fragment text.
 */
#include "engine/gfx/gles2/GlslSource.h"

#include "engine/gfx/gles2/ShaderFogPatch.h"

#include <algorithm>

namespace Orvex
{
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
            // "#if" also matches "#ifdef" and "#ifndef", so each nested conditional raises the
            // depth and its own "#endif" only brings it back down.
            ++depth;
            position = nestedIf + 1;
            continue;
        }
        if (--depth == 0)
        {
            // The clamp covers a text that ends right at "#endif", where substr would throw for a
            // start past the end.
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
    // Searching the remainder rather than the source leaves `common` without either block.
    const std::string fragmentBlock = ExtractDefineBlock("FRAGMENT", withoutVertex, common);
    outVertex = common + vertexBlock;
    outFragment = common + fragmentBlock;
}

std::string AddFragmentPrecision(const std::string& fragment, bool highPrecision)
{
    const size_t head = SkipGlslPreamble(fragment);
    const char* precision = highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    return fragment.substr(0, head) + precision + fragment.substr(head);
}

} // namespace Orvex
