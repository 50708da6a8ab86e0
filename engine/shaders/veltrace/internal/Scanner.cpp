/*
 * Turns shader text into tokens by longest match. At each position Next collects the length each
 * fitting rule offers, takes the longest and breaks ties by rule order; blanks, comments, line
 * breaks and directives are consumed in the same loop and yield no token. Keywords come from
 * tables chosen by the current start condition, and a matched row may switch that condition, so
 * one word can give different tokens in different blocks. The Match functions measure and leave
 * the position alone, while the Scan functions move it and keep the line count.
 */
#include "engine/shaders/veltrace/internal/Scanner.h"

#include <cctype>
#include <cstring>

namespace Orvex::Veltrace
{
namespace
{
// Leaves the start condition as it is; negative so that it cannot equal a StartCondition, whose
// values begin at 0.
constexpr int kSame = -1;

// One table row: a word, the token it gives and the condition that holds after it.
struct Keyword
{
    // Must be lower case, since only the source side is folded before the comparison.
    const char* text;
    int kind;
    // Copied to Token::value; for kind kTokChar it is the character itself.
    int value;
    // The StartCondition to enter once the word is taken, or kSame.
    int next;
};

// A row for a plain keyword, with value 0 and no change of condition.
#define KW(text, kind)                                                                                                 \
    {                                                                                                                  \
        text, kind, 0, kSame                                                                                           \
    }

// Read in every condition except texture block, fog, stencil and color material mode. Rows such as
// "pass" name kCondInitial because a condition lasts until a keyword ends it: after "ZTest
// [_Mode]" the reference leaves kCondCompareFunction on, and a following "Pass" switches back.
const Keyword kGeneral[] = {
    KW("properties", kTokProperties),
    KW("range", kTokRange),
    KW("bindchannels", kTokBindChannels),
    KW("tags", kTokTags),
    KW("lod", kTokLod),
    KW("shader", kTokShader),
    KW("subshader", kTokSubShader),
    KW("category", kTokCategory),
    KW("fallback", kTokFallback),
    KW("dependency", kTokDependency),
    KW("customeditor", kTokCustomEditor),
    KW("separatespecular", kTokSeparateSpecular),
    KW("offset", kTokOffset),
    KW("name", kTokName),
    KW("zwrite", kTokZWrite),
    KW("alphatomask", kTokAlphaToMask),
    KW("cull", kTokCull),
    KW("material", kTokMaterial),
    KW("ambient", kTokAmbient),
    KW("diffuse", kTokDiffuse),
    KW("specular", kTokSpecular),
    KW("emission", kTokEmission),
    KW("shininess", kTokShininess),
    KW("blend", kTokBlend),
    KW("blendop", kTokBlendOp),
    KW("color", kTokColor),
    KW("lighting", kTokLighting),
    KW("gpuprogramid", kTokGpuProgramID),
    KW("on", kTokOn),
    KW("true", kTokOn),
    KW("off", kTokOff),
    KW("false", kTokOff),
    {"bind", kTokBind, 0, kCondBindChannel},
    {"ztest", kTokZTest, 0, kCondCompareFunction},
    {"alphatest", kTokAlphaTest, 0, kCondCompareFunction},
    {"fog", kTokFog, 0, kCondFogBlock},
    {"stencil", kTokStencil, 0, kCondStencilBlock},
    {"colormask", kTokColorMask, 0, kCondColorMaskValue},
    {"colormaterial", kTokColorMaterial, 0, kCondColorMaterialMode},
    {"pass", kTokPass, 0, kCondInitial},
    {"grabpass", kTokGrabPass, 0, kCondInitial},
    {"usepass", kTokUsePass, 0, kCondInitial},
    {"program", kTokProgram, 0, kCondInitial},
    {"subprogram", kTokSubProgram, 0, kCondInitial},
    {"front", kTokCullMode, 1, kSame},
    {"back", kTokCullMode, 2, kSame},
    {"zero", kTokBlendFactor, 0, kSame},
    {"one", kTokBlendFactor, 1, kSame},
    {"dstcolor", kTokBlendFactor, 2, kSame},
    {"srccolor", kTokBlendFactor, 3, kSame},
    {"oneminusdstcolor", kTokBlendFactor, 4, kSame},
    {"srcalpha", kTokBlendFactor, 5, kSame},
    {"oneminussrccolor", kTokBlendFactor, 6, kSame},
    {"dstalpha", kTokBlendFactor, 7, kSame},
    {"oneminusdstalpha", kTokBlendFactor, 8, kSame},
    {"srcalphasaturate", kTokBlendFactor, 9, kSame},
    {"oneminussrcalpha", kTokBlendFactor, 10, kSame},
    {"constantcolor", kTokBlendFactor, 1, kSame},
    {"constantalpha", kTokBlendFactor, 1, kSame},
    {"oneminusconstantcolor", kTokBlendFactor, 0, kSame},
    {"oneminusconstantalpha", kTokBlendFactor, 0, kSame},
    {"add", kTokBlendOperation, 0, kSame},
    {"sub", kTokBlendOperation, 1, kSame},
    {"revsub", kTokBlendOperation, 2, kSame},
    {"min", kTokBlendOperation, 3, kSame},
    {"max", kTokBlendOperation, 4, kSame},
    {"logicalclear", kTokBlendOperation, 5, kSame},
    {"logicalset", kTokBlendOperation, 6, kSame},
    {"logicalcopy", kTokBlendOperation, 7, kSame},
    {"logicalcopyinverted", kTokBlendOperation, 8, kSame},
    {"logicalnoop", kTokBlendOperation, 9, kSame},
    {"logicalinvert", kTokBlendOperation, 10, kSame},
    {"logicaland", kTokBlendOperation, 11, kSame},
    {"logicalnand", kTokBlendOperation, 12, kSame},
    {"logicalor", kTokBlendOperation, 13, kSame},
    {"logicalnor", kTokBlendOperation, 14, kSame},
    {"logicalxor", kTokBlendOperation, 15, kSame},
    {"logicalequiv", kTokBlendOperation, 16, kSame},
    {"logicalandreverse", kTokBlendOperation, 17, kSame},
    {"logicalandinverted", kTokBlendOperation, 18, kSame},
    {"logicalorreverse", kTokBlendOperation, 19, kSame},
    {"logicalorinverted", kTokBlendOperation, 20, kSame},
};

// Read in texture blocks too, not just in the initial condition. "2d" and "3d" start with a digit
// and win over the number rule by being longer, two characters against one. The dimension words
// enter the texture condition, which "}" ends.
const Keyword kInitialOnly[] = {
    {"settexture", kTokSetTexture, 0, kCondTextureBlock},
    {"2d", kTokTextureDimension, 2, kCondTextureBlock},
    {"rect", kTokTextureDimension, 2, kCondTextureBlock},
    {"3d", kTokTextureDimension, 3, kCondTextureBlock},
    {"cube", kTokTextureDimension, 4, kCondTextureBlock},
    {"any", kTokTextureDimension, 5, kCondTextureBlock},
    KW("float", kTokFloat),
    KW("int", kTokFloat),
    KW("vector", kTokVector),
    KW("matrix", kTokMatrix),
    KW("keywords", kTokKeywords),
    KW("constbuffer", kTokConstBuffer),
    KW("bindcb", kTokBindCB),
    KW("setbuffer", kTokSetBuffer),
    KW("vectorint", kTokVectorInt),
    KW("scalarint", kTokScalarInt),
    KW("vectorbool", kTokVectorBool),
    KW("scalarbool", kTokScalarBool),
};

// Gives some general words another meaning: "one" is kTokOne here instead of a blend factor, and
// "bind" does not lead to a channel name. The two-word sources need exactly one space between the
// words; for "previous alpha" the 14-character row beats the 8-character "previous".
const Keyword kTextureBlock[] = {
    KW("bind", kTokBind),
    KW("constantcolor", kTokConstantColor),
    KW("combine", kTokCombine),
    KW("one", kTokOne),
    KW("quad", kTokQuad),
    KW("double", kTokDouble),
    KW("lerp", kTokLerp),
    KW("dot3", kTokDot3),
    KW("dot3rgba", kTokDot3Rgba),
    KW("lightmapmode", kTokLightmapMode),
    {"texgen", kTokTexGen, 0, kCondTexGenMode},
    {"}", kTokChar, '}', kCondInitial},
    {"previous", kTokCombinerSource, 0, kSame},
    {"texture", kTokCombinerSource, 1, kSame},
    {"constant", kTokCombinerSource, 2, kSame},
    {"primary", kTokCombinerSource, 3, kSame},
    {"previous alpha", kTokCombinerSource, 4, kSame},
    {"texture alpha", kTokCombinerSource, 5, kSame},
    {"constant alpha", kTokCombinerSource, 6, kSame},
    {"primary alpha", kTokCombinerSource, 7, kSame},
};

// A mode word goes back to the texture block that holds the "texgen", not to the initial
// condition.
const Keyword kTexGenModes[] = {
    {"spheremap", kTokTexGenMode, 1, kCondTextureBlock},  {"objectlinear", kTokTexGenMode, 2, kCondTextureBlock},
    {"eyelinear", kTokTexGenMode, 3, kCondTextureBlock},  {"cubereflect", kTokTexGenMode, 4, kCondTextureBlock},
    {"cubenormal", kTokTexGenMode, 5, kCondTextureBlock},
};

// The only table read between "fog" and its "}", so other general words lose their keyword meaning
// there: "zwrite" comes out as an identifier, and "off" is fog mode 0, not kTokOff. "exp2" wins
// over "exp" by length, whatever the row order.
const Keyword kFogBlock[] = {
    KW("color", kTokColor),
    KW("mode", kTokMode),
    KW("density", kTokDensity),
    KW("range", kTokRange),
    {"off", kTokFogMode, 0, kSame},
    {"linear", kTokFogMode, 1, kSame},
    {"exp", kTokFogMode, 2, kSame},
    {"exp2", kTokFogMode, 3, kSame},
    {"global", kTokFogMode, -1, kSame},
    {"}", kTokChar, '}', kCondInitial},
};

// "pass" needs its own row here: it gives kTokStencilPass and keeps the condition, where the
// general row would leave the block. Likewise "zero" is stencil operation 1, not blend factor 0.
// The "}" row is what ends the block.
const Keyword kStencilBlock[] = {
    KW("ref", kTokRef),
    KW("readmask", kTokReadMask),
    KW("writemask", kTokWriteMask),
    KW("comp", kTokComp),
    KW("compfront", kTokCompFront),
    KW("compback", kTokCompBack),
    KW("pass", kTokStencilPass),
    KW("fail", kTokFail),
    KW("zfail", kTokZFail),
    KW("passfront", kTokPassFront),
    KW("failfront", kTokFailFront),
    KW("zfailfront", kTokZFailFront),
    KW("passback", kTokPassBack),
    KW("failback", kTokFailBack),
    KW("zfailback", kTokZFailBack),
    {"never", kTokCompareFunction, 1, kSame},
    {"less", kTokCompareFunction, 2, kSame},
    {"equal", kTokCompareFunction, 3, kSame},
    {"lequal", kTokCompareFunction, 4, kSame},
    {"greater", kTokCompareFunction, 5, kSame},
    {"notequal", kTokCompareFunction, 6, kSame},
    {"gequal", kTokCompareFunction, 7, kSame},
    {"always", kTokCompareFunction, 8, kSame},
    {"keep", kTokStencilOperation, 0, kSame},
    {"zero", kTokStencilOperation, 1, kSame},
    {"replace", kTokStencilOperation, 2, kSame},
    {"incrsat", kTokStencilOperation, 3, kSame},
    {"decrsat", kTokStencilOperation, 4, kSame},
    {"invert", kTokStencilOperation, 5, kSame},
    {"incrwrap", kTokStencilOperation, 6, kSame},
    {"decrwrap", kTokStencilOperation, 7, kSame},
    {"}", kTokChar, '}', kCondInitial},
};

// The same words and numbers as in the stencil table, but each row returns to the initial
// condition, so a single function word closes what "ztest" or "alphatest" opened. Keep the numbers
// equal in both tables, as both give kTokCompareFunction.
const Keyword kCompareFunctions[] = {
    {"never", kTokCompareFunction, 1, kCondInitial},   {"less", kTokCompareFunction, 2, kCondInitial},
    {"equal", kTokCompareFunction, 3, kCondInitial},   {"lequal", kTokCompareFunction, 4, kCondInitial},
    {"greater", kTokCompareFunction, 5, kCondInitial}, {"notequal", kTokCompareFunction, 6, kCondInitial},
    {"gequal", kTokCompareFunction, 7, kCondInitial},  {"always", kTokCompareFunction, 8, kCondInitial},
};

// After "bind", a quoted string or a comma leaves the condition alone, so the channel word is
// still recognised when it comes. "color" and "color0" share 2, but "texcoord" (4) and "texcoord0"
// (5) differ. An "attr" word has 13 plus its index, up to 28 for "attr15".
const Keyword kChannels[] = {
    {"vertex", kTokChannel, 1, kCondInitial},     {"color", kTokChannel, 2, kCondInitial},
    {"color0", kTokChannel, 2, kCondInitial},     {"normal", kTokChannel, 3, kCondInitial},
    {"texcoord", kTokChannel, 4, kCondInitial},   {"texcoord0", kTokChannel, 5, kCondInitial},
    {"texcoord1", kTokChannel, 6, kCondInitial},  {"texcoord2", kTokChannel, 7, kCondInitial},
    {"texcoord3", kTokChannel, 8, kCondInitial},  {"texcoord4", kTokChannel, 9, kCondInitial},
    {"texcoord5", kTokChannel, 10, kCondInitial}, {"texcoord6", kTokChannel, 11, kCondInitial},
    {"texcoord7", kTokChannel, 12, kCondInitial}, {"attr0", kTokChannel, 13, kCondInitial},
    {"attr1", kTokChannel, 14, kCondInitial},     {"attr2", kTokChannel, 15, kCondInitial},
    {"attr3", kTokChannel, 16, kCondInitial},     {"attr4", kTokChannel, 17, kCondInitial},
    {"attr5", kTokChannel, 18, kCondInitial},     {"attr6", kTokChannel, 19, kCondInitial},
    {"attr7", kTokChannel, 20, kCondInitial},     {"attr8", kTokChannel, 21, kCondInitial},
    {"attr9", kTokChannel, 22, kCondInitial},     {"attr10", kTokChannel, 23, kCondInitial},
    {"attr11", kTokChannel, 24, kCondInitial},    {"attr12", kTokChannel, 25, kCondInitial},
    {"attr13", kTokChannel, 26, kCondInitial},    {"attr14", kTokChannel, 27, kCondInitial},
    {"attr15", kTokChannel, 28, kCondInitial},
};

// These are the only words that end the color material condition, as Next tries nothing else
// there.
const Keyword kColorMaterialModes[] = {
    {"emission", kTokColorMaterialMode, 1, kCondInitial},
    {"ambientanddiffuse", kTokColorMaterialMode, 2, kCondInitial},
};
#undef KW

// A keyword array with its length, so that arrays of different sizes can go through one lookup
// loop.
struct Table
{
    const Keyword* begin;
    size_t count;
    bool skipColor; // the general "color" is a channel name after "bind"
};

// Taking the array by reference lets N be deduced, so the count follows the rows when a table
// changes.
template <size_t N>
Table T(const Keyword (&table)[N], bool skipColor = false)
{
    return {table, N, skipColor};
}

// Tables of a start condition, the more specific first.
int TablesFor(int condition, Table out[3])
{
    // The order of the slots matters on equal lengths: MatchKeyword keeps the first row it finds,
    // so the table in out[0] decides. A case must not fill more than the three slots the caller
    // provides.
    switch (condition)
    {
    case kCondInitial:
        out[0] = T(kGeneral);
        out[1] = T(kInitialOnly);
        return 2;
    case kCondTextureBlock:
        out[0] = T(kTextureBlock);
        out[1] = T(kInitialOnly);
        return 2;
    case kCondFogBlock:
        out[0] = T(kFogBlock);
        return 1;
    case kCondStencilBlock:
        out[0] = T(kStencilBlock);
        return 1;
    case kCondTexGenMode:
        out[0] = T(kTexGenModes);
        out[1] = T(kGeneral);
        return 2;
    case kCondBindChannel:
        out[0] = T(kChannels);
        out[1] = T(kGeneral, true);
        return 2;
    case kCondCompareFunction:
        out[0] = T(kCompareFunctions);
        out[1] = T(kGeneral);
        return 2;
    case kCondColorMaskValue:
        // The mask letters are in no table; MatchKeyword tries them itself after the general
        // words.
        out[0] = T(kGeneral);
        return 1;
    case kCondColorMaterialMode:
        out[0] = T(kColorMaterialModes);
        return 1;
    }
    // A condition without a case has no tables, so no table keyword matches in it.
    return 0;
}

bool IsIdentStart(char c)
{
    // The cast is needed because std::isalpha is undefined for negative values, which bytes above
    // 0x7F have where char is signed. '#' counts as a letter so that "#line" and the other
    // directives form one word.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    // Folds A to Z alone, whatever the locale, which is enough for the ASCII keywords.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

Scanner::Scanner(std::string_view source, ShaderErrors& errors) : m_Errors(errors)
{
    // With no NUL in the source, find gives npos and substr keeps everything.
    const size_t nul = source.find('\0');
    m_Text.assign(source.substr(0, nul));
}

void Scanner::ReportError(const std::string& message)
{
    // The last argument is the warning flag, so this is recorded as an error.
    m_Errors.Add("Parse error: " + message, m_Line, false);
}

// Returns the length of the name at `at`, or 0 if none starts there. The position is a parameter
// because MatchReference looks one past the '['.
size_t Scanner::MatchIdentifier(size_t at) const
{
    if (at >= m_Text.size() || !IsIdentStart(m_Text[at]))
        return 0;
    size_t end = at + 1;
    while (end < m_Text.size() && IsIdentChar(m_Text[end]))
        ++end;
    return end - at;
}

// Measures "[name]", or a name followed by spaces, parentheses, commas, dots and more name
// characters up to ']'. The brackets count: "[_Tint]" gives 7 and "[Enum(Off, 0)]" gives 14.
// Another character before the ']', such as a quote or a line break, gives 0, and the '[' then
// comes out as a plain character.
size_t Scanner::MatchReference() const
{
    if (Peek() != '[')
        return 0;
    const size_t ident = MatchIdentifier(m_Pos + 1);
    if (ident == 0)
        return 0;
    size_t at = m_Pos + 1 + ident;
    if (at < m_Text.size() && m_Text[at] == ']')
        return at + 1 - m_Pos;
    auto isExtra = [](char c) { return c == ' ' || c == '(' || c == ')' || c == ',' || c == '.'; };
    if (at >= m_Text.size() || !isExtra(m_Text[at]))
        return 0;
    ++at;
    while (at < m_Text.size() && (isExtra(m_Text[at]) || IsIdentChar(m_Text[at])))
        ++at;
    if (at < m_Text.size() && m_Text[at] == ']')
        return at + 1 - m_Pos;
    return 0;
}

// Accepts an optional '-', then digits with an optional fraction, or a fraction alone: "-2.5"
// gives 4, "3." gives 2 and ".5" gives 2. A lone "-" or "." gives 0. There is no exponent, so
// "1e3" is the number 1 followed by the identifier "e3".
size_t Scanner::MatchNumber() const
{
    size_t at = m_Pos;
    if (Peek() == '-')
        ++at;
    auto digits = [&](size_t from)
    {
        size_t end = from;
        while (end < m_Text.size() && IsDigit(m_Text[end]))
            ++end;
        return end;
    };
    size_t end = digits(at);
    if (end > at)
    {
        if (end < m_Text.size() && m_Text[end] == '.')
            end = digits(end + 1);
        return end - m_Pos;
    }
    if (at < m_Text.size() && m_Text[at] == '.')
    {
        end = digits(at + 1);
        if (end > at + 1)
            return end - m_Pos;
    }
    return 0;
}

size_t Scanner::MatchColorMask() const
{
    size_t at = m_Pos;
    // strchr also matches the terminator of its own string, so NUL needs the separate test.
    while (at < m_Text.size() && std::strchr("RGBArgba0", m_Text[at]) != nullptr && m_Text[at] != '\0')
        ++at;
    return at - m_Pos;
}

// Finds the longest keyword at the current position without checking that the word ends there: for
// "ranges" it reports the 5 characters of "range", and Next prefers the identifier, which has 6.
// The token and next condition are written only on a match, the length in either case.
bool Scanner::MatchKeyword(size_t& outLength, Token& outToken, int& outNext) const
{
    Table tables[3];
    const int count = TablesFor(m_Condition, tables);
    size_t best = 0;
    // Every token tries every keyword: the first letter turns most away before their length is taken.
    const char first = m_Pos < m_Text.size() ? Lower(m_Text[m_Pos]) : '\0';
    for (int t = 0; t < count; ++t)
    {
        for (size_t k = 0; k < tables[t].count; ++k)
        {
            const Keyword& keyword = tables[t].begin[k];
            // At the end of the text `first` is NUL, and every row is turned away.
            if (keyword.text[0] != first || first == '\0')
                continue;
            if (tables[t].skipColor && keyword.kind == kTokColor)
                continue;
            const size_t length = std::strlen(keyword.text);
            // On equal length the earlier row stays. The second test keeps the comparison below
            // inside the text.
            if (length <= best || m_Pos + length > m_Text.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < length && same; ++i)
                same = Lower(m_Text[m_Pos + i]) == keyword.text[i];
            if (!same)
                continue;
            best = length;
            outToken = Token{};
            outToken.kind = keyword.kind;
            outToken.value = keyword.value;
            // For the "}" rows, so that the token carries its character in `ch` just as the plain
            // character rule would give it.
            if (keyword.kind == kTokChar)
                outToken.ch = static_cast<char>(keyword.value);
            outNext = keyword.next;
        }
    }
    if (m_Condition == kCondColorMaskValue)
    {
        const size_t mask = MatchColorMask();
        // Mask letters must be strictly longer than a keyword to win. "back" stays a cull mode,
        // since only its first 2 of 4 characters are mask letters.
        if (mask > best)
        {
            best = mask;
            outToken = Token{};
            outToken.kind = kTokColorMaskValue;
            for (size_t i = 0; i < mask; ++i)
            {
                // Each letter sets its own bit, so order and repeats do not matter: "RGB" gives 8
                // + 4 + 2 = 14, while "0" sets no bit and gives 0.
                switch (Lower(m_Text[m_Pos + i]))
                {
                case 'r':
                    outToken.value |= 8;
                    break;
                case 'g':
                    outToken.value |= 4;
                    break;
                case 'b':
                    outToken.value |= 2;
                    break;
                case 'a':
                    outToken.value |= 1;
                    break;
                default:
                    break;
                }
            }
            // One mask closes the condition, so a later "0" is read as a number again.
            outNext = kCondInitial;
        }
    }
    outLength = best;
    return best > 0;
}

bool Scanner::ScanLineDirective()
{
    std::string digits;
    while (true)
    {
        if (AtEnd())
        {
            ReportError("EOF in #LINE directive");
            return false;
        }
        const char c = m_Text[m_Pos++];
        if (c == ' ' || c == '\t')
            continue;
        if (IsDigit(c) && digits.size() < 255)
        {
            digits += c;
            continue;
        }
        break;
    }
    // A number past any real source's length stops growing.
    constexpr int kLargestLine = 100000000;
    int line = 0;
    // The limit is tested before multiplying, so line * 10 is at most 100000000 and the int cannot
    // overflow.
    for (char d : digits)
        line = line > kLargestLine / 10 ? kLargestLine : line * 10 + (d - '0');
    m_Line = line;
    return true;
}

bool Scanner::ScanMessageDirective(bool warning, size_t length)
{
    const char* notTerminated = warning ? "#warning not terminated" : "#error not terminated";
    m_Pos += length;
    while (Peek() == ' ' || Peek() == '\t')
        ++m_Pos;
    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
    {
        ReportError(notTerminated);
        return false;
    }
    const size_t start = m_Pos;
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
        ++m_Pos;
    if (AtEnd())
    {
        ReportError(notTerminated);
        return false;
    }
    m_Errors.Add(m_Text.substr(start, m_Pos - start), m_Line, warning);
    // Steps over the first half of "\r\n" so that the pair counts as one line.
    if (Peek() == '\r' && Peek(1) == '\n')
        ++m_Pos;
    ++m_Pos;
    ++m_Line;
    return true;
}

bool Scanner::ScanBlockComment()
{
    m_Pos += 2;
    int depth = 1;
    while (!AtEnd())
    {
        const char c = m_Text[m_Pos];
        if (c == '/' && Peek(1) == '*')
        {
            ++depth;
            m_Pos += 2;
        }
        else if (c == '*' && Peek(1) == '/')
        {
            m_Pos += 2;
            if (--depth == 0)
                return true;
        }
        else if (c == '\r' || c == '\n')
        {
            // A pair in either order, "\r\n" or "\n\r", is one line; the same character twice is
            // two.
            const char other = c == '\r' ? '\n' : '\r';
            m_Pos += Peek(1) == other ? 2 : 1;
            ++m_Line;
        }
        else
        {
            ++m_Pos;
        }
    }
    ReportError("Block comment not closed (EOF in comment)");
    return false;
}

Token Scanner::Next()
{
    while (!AtEnd())
    {
        // No other rule runs in this condition: characters are dropped one at a time until a mode
        // word matches. If none does, the text runs out and the end token is returned.
        if (m_Condition == kCondColorMaterialMode)
        {
            size_t length = 0;
            Token token;
            int next = kSame;
            if (MatchKeyword(length, token, next))
            {
                m_Pos += length;
                // Assigned without a kSame test, which holds as long as every row of
                // kColorMaterialModes names a real condition.
                m_Condition = next;
                return token;
            }
            ++m_Pos;
            continue;
        }

        // Longest match; on equal length the earlier rule wins.
        enum Rule
        {
            // The order of the enumerators is the tie-break, so moving one changes the language:
            // "lod" fits the keyword and the identifier rule at length 3, and is a keyword because
            // this rule comes first.
            kRuleKeyword,
            kRuleReference,
            kRuleNumber,
            kRuleLine,
            kRuleMessage,
            kRuleIdentifier,
            kRuleString,
            kRuleSpace,
            kRuleLineComment,
            kRuleLineBreak,
            kRuleBlockComment,
            kRuleChar,
        };
        // The plain character is the fallback: it starts with length 1 and is last in the enum, so
        // a one-character match of another rule replaces it. A matcher that fails offers 0 and
        // cannot win.
        size_t bestLength = 1;
        int bestRule = kRuleChar;
        auto offer = [&](int rule, size_t length)
        {
            if (length > bestLength || (length == bestLength && length > 0 && rule < bestRule))
            {
                bestLength = length;
                bestRule = rule;
            }
        };
        Token keyword;
        int keywordNext = kSame;
        size_t keywordLength = 0;
        if (MatchKeyword(keywordLength, keyword, keywordNext))
            offer(kRuleKeyword, keywordLength);
        offer(kRuleReference, MatchReference());
        offer(kRuleNumber, MatchNumber());
        const size_t ident = MatchIdentifier(m_Pos);
        // Views m_Text directly, which does not change after construction. It is empty when no
        // identifier starts here, and then equals no directive.
        const std::string_view word(m_Text.data() + m_Pos, ident);
        // The whole word is compared, with case: "#lines" and "#Line" stay identifiers.
        if (word == "#line")
            offer(kRuleLine, 5);
        if (word == "#warning" || word == "#error")
            offer(kRuleMessage, word.size());
        offer(kRuleIdentifier, ident);
        if (Peek() == '"')
        {
            // There are no escapes, so the next quote closes the string. If none is left, the
            // opening quote comes out as a plain character.
            const size_t close = m_Text.find('"', m_Pos + 1);
            if (close != std::string::npos)
                offer(kRuleString, close + 1 - m_Pos);
        }
        {
            size_t at = m_Pos;
            while (at < m_Text.size() && (m_Text[at] == ' ' || m_Text[at] == '\t'))
                ++at;
            offer(kRuleSpace, at - m_Pos);
        }
        if (Peek() == '/' && Peek(1) == '/')
        {
            size_t at = m_Pos;
            while (at < m_Text.size() && m_Text[at] != '\n' && m_Text[at] != '\r')
                ++at;
            // The break itself is left out, so that the line break rule counts it.
            offer(kRuleLineComment, at - m_Pos);
        }
        if (Peek() == '\r' || Peek() == '\n')
            offer(kRuleLineBreak, (Peek(1) == (Peek() == '\r' ? '\n' : '\r')) ? 2 : 1);
        if (Peek() == '/' && Peek(1) == '*')
            offer(kRuleBlockComment, 2);

        Token token;
        switch (bestRule)
        {
        case kRuleKeyword:
            m_Pos += bestLength;
            // The switch happens before the token is returned, so the very next word is already
            // read with the new tables.
            if (keywordNext != kSame)
                m_Condition = keywordNext;
            return keyword;
        case kRuleReference:
            token.kind = kTokReference;
            token.text = m_Text.substr(m_Pos + 1, bestLength - 2);
            m_Pos += bestLength;
            return token;
        case kRuleNumber:
        {
            size_t at = m_Pos;
            const bool negative = m_Text[at] == '-';
            // The sign is applied at the end, because in "-0.5" the whole part is 0 and could not
            // carry it. For "-12.5" the value grows 1, 12, then 12 + 5 * 0.1, and is negated last.
            if (negative)
                ++at;
            double value = 0.0;
            while (at < m_Pos + bestLength && IsDigit(m_Text[at]))
                value = value * 10.0 + (m_Text[at++] - '0');
            if (at < m_Pos + bestLength && m_Text[at] == '.')
            {
                ++at;
                double weight = 0.1;
                while (at < m_Pos + bestLength)
                {
                    value += (m_Text[at++] - '0') * weight;
                    weight *= 0.1;
                }
            }
            token.kind = kTokNumber;
            token.number = static_cast<float>(negative ? -value : value);
            m_Pos += bestLength;
            return token;
        }
        case kRuleLine:
            m_Pos += bestLength;
            if (!ScanLineDirective())
            {
                // Drops the rest of the text, so this call and all later ones return kTokEnd.
                m_Pos = m_Text.size();
                return Token{};
            }
            continue;
        case kRuleMessage:
            if (!ScanMessageDirective(word == "#warning", bestLength))
            {
                m_Pos = m_Text.size();
                return Token{};
            }
            continue;
        case kRuleIdentifier:
            token.kind = kTokIdentifier;
            token.text = m_Text.substr(m_Pos, bestLength);
            m_Pos += bestLength;
            return token;
        case kRuleString:
            token.kind = kTokString;
            token.text = m_Text.substr(m_Pos + 1, bestLength - 2);
            // A string may span lines. Counting '\n' alone makes a "\r\n" pair one line.
            for (char c : token.text)
                if (c == '\n')
                    ++m_Line;
            m_Pos += bestLength;
            return token;
        case kRuleSpace:
        case kRuleLineComment:
            m_Pos += bestLength;
            continue;
        case kRuleLineBreak:
            m_Pos += bestLength;
            ++m_Line;
            continue;
        case kRuleBlockComment:
            if (!ScanBlockComment())
            {
                m_Pos = m_Text.size();
                return Token{};
            }
            continue;
        default:
            token.kind = kTokChar;
            token.ch = m_Text[m_Pos++];
            return token;
        }
    }
    // Also reached when only blanks, comments or directives were left.
    return Token{};
}

} // namespace Orvex::Veltrace
