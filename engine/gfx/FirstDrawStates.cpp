/*
 * Turns a list of draw states into text and back, taking a text whole or not at all.
 * FormatFirstDrawStates writes one block per state through FormatState and puts a header with
 * version, count and digest in front. ParseFirstDrawStates walks the blocks with a Reader, then
 * rebuilds the header from what it parsed and compares the two. The order of values is spelled out
 * both in FormatState and in ParseStateLine, so the two have to change together.
 */
#include "engine/gfx/FirstDrawStates.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace Orvex
{
namespace
{
constexpr const char* kHeader = "first draw states";
// The parser compares this as part of the header, so raising it makes lists written earlier read
// as empty. It has to rise when a line's values change, because the digest of an old list still
// matches its own body.
constexpr int kVersion = 1;

// 64-bit FNV-1a: each byte is xored in, then the product wraps modulo 2^64. Reading the text as
// unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
std::uint64_t Digest(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The length goes first because a shader text has newlines of its own. The four bytes "ab",
// newline, "c" follow a line "vertex 4" and are closed by one more newline, which Reader::Text
// checks for.
void FormatText(std::ostringstream& out, const char* what, const std::string& text)
{
    out << what << ' ' << text.size() << '\n' << text << '\n';
}

void FormatState(std::ostringstream& out, const FirstDrawState& s)
{
    out << "state\n";
    FormatText(out, "vertex", s.vertexText);
    FormatText(out, "fragment", s.fragmentText);
    // Names are read back with >>, which stops at white space, so a name has to be a single
    // non-empty word.
    for (const auto& [location, name] : s.attributes)
        out << "attribute " << location << ' ' << name << '\n';
    for (const FirstDrawInput& i : s.inputs)
        out << "input " << i.location << ' ' << i.size << ' ' << i.type << ' ' << i.normalized << ' ' << i.integer
            << ' ' << i.stride << ' ' << i.offset << '\n';
    for (const FirstDrawTexture& t : s.textures)
        out << "texture " << t.unit << ' ' << t.internalFormat << ' ' << t.format << ' ' << t.type << ' ' << t.width
            << ' ' << t.height << ' ' << t.levels << ' ' << t.minFilter << ' ' << t.magFilter << ' ' << t.wrapS << ' '
            << t.wrapT << ' ' << t.sampler << '\n';
    out << "blend " << s.blend << ' ' << s.blendSrcRGB << ' ' << s.blendDstRGB << ' ' << s.blendSrcAlpha << ' '
        << s.blendDstAlpha << ' ' << s.blendEquationRGB << ' ' << s.blendEquationAlpha << '\n';
    out << "colormask " << s.colorMask[0] << ' ' << s.colorMask[1] << ' ' << s.colorMask[2] << ' ' << s.colorMask[3]
        << '\n';
    out << "depth " << s.depthTest << ' ' << s.depthFunc << ' ' << s.depthWrite << '\n';
    out << "cull " << s.cullFace << ' ' << s.cullMode << ' ' << s.frontFace << '\n';
    out << "tests " << s.stencilTest << ' ' << s.scissorTest << ' ' << s.polygonOffset << '\n';
    out << "draw " << s.mode << ' ' << s.indexType << '\n';
    out << "end\n";
}

// Reads the body line by line; a text of a given length is taken whole.
class Reader
{
public:
    // Keeps a reference, so the body has to outlive the reader.
    explicit Reader(const std::string& body) : m_Body(body) {}
    bool Line(std::istringstream& line)
    {
        const std::size_t end = m_Body.find('\n', m_At);
        if (end == std::string::npos)
            return false;
        // Parsing the previous line may have left the end-of-file flag set, and str() does not
        // reset it; without clear() the next extraction would fail.
        line.clear();
        line.str(m_Body.substr(m_At, end - m_At));
        m_At = end + 1;
        return true;
    }
    bool Text(std::size_t size, std::string& text)
    {
        if (m_At + size >= m_Body.size() || m_Body[m_At + size] != '\n')
            return false;
        text = m_Body.substr(m_At, size);
        // The extra one steps over the newline that closes the text.
        m_At += size + 1;
        return true;
    }
    // Line and Text both stop just past a newline, so a whole body ends exactly here. Leftover
    // bytes without a newline keep this false and make the next Line fail.
    bool AtEnd() const { return m_At == m_Body.size(); }

private:
    const std::string& m_Body;
    std::size_t m_At = 0;
};

bool ParseText(Reader& reader, const char* what, std::string& text)
{
    std::istringstream line;
    std::string word;
    std::size_t size = 0;
    return reader.Line(line) && (line >> word >> size) && word == what && reader.Text(size, text);
}

// The lines after the texts, up to "end".
bool ParseStateLine(const std::string& word, std::istringstream& line, FirstDrawState& s)
{
    // Attribute, input and texture lines append and may repeat. The other kinds set single fields:
    // a repeated line overwrites, and a missing one leaves the default of FirstDrawState.
    if (word == "attribute")
    {
        std::uint32_t location = 0;
        std::string name;
        if (!(line >> location >> name))
            return false;
        s.attributes.emplace_back(location, name);
        return true;
    }
    if (word == "input")
    {
        FirstDrawInput i;
        if (!(line >> i.location >> i.size >> i.type >> i.normalized >> i.integer >> i.stride >> i.offset))
            return false;
        s.inputs.push_back(i);
        return true;
    }
    if (word == "texture")
    {
        FirstDrawTexture t;
        if (!(line >> t.unit >> t.internalFormat >> t.format >> t.type >> t.width >> t.height >> t.levels >>
              t.minFilter >> t.magFilter >> t.wrapS >> t.wrapT >> t.sampler))
            return false;
        s.textures.push_back(t);
        return true;
    }
    if (word == "blend")
        return static_cast<bool>(line >> s.blend >> s.blendSrcRGB >> s.blendDstRGB >> s.blendSrcAlpha >>
                                 s.blendDstAlpha >> s.blendEquationRGB >> s.blendEquationAlpha);
    if (word == "colormask")
        return static_cast<bool>(line >> s.colorMask[0] >> s.colorMask[1] >> s.colorMask[2] >> s.colorMask[3]);
    if (word == "depth")
        return static_cast<bool>(line >> s.depthTest >> s.depthFunc >> s.depthWrite);
    if (word == "cull")
        return static_cast<bool>(line >> s.cullFace >> s.cullMode >> s.frontFace);
    if (word == "tests")
        return static_cast<bool>(line >> s.stencilTest >> s.scissorTest >> s.polygonOffset);
    if (word == "draw")
        return static_cast<bool>(line >> s.mode >> s.indexType);
    // An unknown word fails the state and with it the whole list.
    return false;
}

bool ParseState(Reader& reader, FirstDrawState& s)
{
    std::istringstream line;
    std::string word;
    if (!reader.Line(line) || !(line >> word) || word != "state")
        return false;
    if (!ParseText(reader, "vertex", s.vertexText) || !ParseText(reader, "fragment", s.fragmentText))
        return false;
    while (reader.Line(line))
    {
        if (!(line >> word))
            return false;
        if (word == "end")
            return true;
        if (!ParseStateLine(word, line, s))
            return false;
    }
    // The body ran out before "end", so the state is cut short and refused.
    return false;
}

} // namespace

std::string FormatFirstDrawStates(const std::vector<FirstDrawState>& states)
{
    std::ostringstream body;
    for (const FirstDrawState& state : states)
        FormatState(body, state);
    const std::string text = body.str();
    char header[96];
    // The digest covers the body only, since the header cannot contain a digest of itself.
    std::snprintf(header, sizeof(header), "%s %d %zu %016" PRIx64 "\n", kHeader, kVersion, states.size(), Digest(text));
    return header + text;
}

std::vector<FirstDrawState> ParseFirstDrawStates(const std::string& text)
{
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string::npos)
        return {};
    char expected[96];
    // A named copy, because the reader refers to it throughout the loop.
    const std::string body = text.substr(headerEnd + 1);
    std::vector<FirstDrawState> states;
    Reader reader(body);
    while (!reader.AtEnd())
    {
        FirstDrawState state;
        if (!ParseState(reader, state))
            return {};
        states.push_back(std::move(state));
    }
    // The count comes from the states just parsed, so one comparison checks version, count and
    // digest together. The newline is left out here because headerEnd excludes it.
    std::snprintf(expected, sizeof(expected), "%s %d %zu %016" PRIx64, kHeader, kVersion, states.size(), Digest(body));
    if (text.compare(0, headerEnd, expected) != 0)
        return {};
    return states;
}

std::string FirstDrawStatesPath(const std::string& dataFolder)
{
    return dataFolder + "/firstDrawStates";
}

} // namespace Orvex
