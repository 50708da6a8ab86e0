/*
 * Turns C++ text into a flat list of tokens, then walks that list with a stack of open braces to
 * find type definitions. The tokenizer drops whatever could hold misleading braces or keywords,
 * such as comments, literals and directives, while still counting their newlines. The walk relies
 * on this: each brace token it meets is taken as real code and opens or closes one scope. Nothing
 * is parsed beyond that, so a type is recognised only by its keyword, its name and the few tokens
 * after them.
 */
#include "tools/typenames/TypeDefinitions.h"

#include <cctype>
#include <cstddef>

namespace Orvex
{
namespace
{

struct Token
{
    std::string text; // an identifier, "::" or one punctuation character
    int line = 0;
};

bool IsIdentifierStart(char c)
{
    // The cast matters because the ctype functions are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentifierPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Makes a single pass: Run moves m_At to the end of the text, so an object serves for one call. It
// keeps a reference, so the source string must outlive it.
class Tokenizer
{
public:
    explicit Tokenizer(const std::string& source) : m_Source(source) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        // Stays true over leading blanks, so an indented # still starts a directive.
        bool lineStart = true;
        while (m_At < m_Source.size())
        {
            const char c = m_Source[m_At];
            if (c == '\n')
            {
                ++m_Line;
                ++m_At;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c)))
            {
                ++m_At;
                continue;
            }
            if (c == '#' && lineStart)
            {
                SkipPreprocessorLine();
                continue;
            }
            lineStart = false;
            if (StartsWith("//"))
            {
                while (m_At < m_Source.size() && m_Source[m_At] != '\n')
                    ++m_At;
                continue;
            }
            if (StartsWith("/*"))
            {
                SkipUntil("*/");
                continue;
            }
            if (IsIdentifierStart(c))
            {
                const std::size_t begin = m_At;
                while (m_At < m_Source.size() && IsIdentifierPart(m_Source[m_At]))
                    ++m_At;
                std::string word = m_Source.substr(begin, m_At - begin);
                // A raw string's prefix (R, u8R, LR, uR, UR) right before its quote.
                if (m_At < m_Source.size() && m_Source[m_At] == '"' && !word.empty() && word.back() == 'R' &&
                    (word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR"))
                {
                    SkipRawString();
                    continue;
                }
                tokens.push_back({std::move(word), m_Line});
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(c)))
            {
                // Digits, digit separators, suffixes and exponents: never a quote of a literal.
                while (m_At < m_Source.size() &&
                       (IsIdentifierPart(m_Source[m_At]) || m_Source[m_At] == '.' || m_Source[m_At] == '\''))
                    ++m_At;
                continue;
            }
            if (c == '"' || c == '\'')
            {
                SkipQuoted(c);
                continue;
            }
            if (StartsWith("::"))
            {
                tokens.push_back({"::", m_Line});
                m_At += 2;
                continue;
            }
            tokens.push_back({std::string(1, c), m_Line});
            ++m_At;
        }
        return tokens;
    }

private:
    bool StartsWith(const char* text) const
    {
        // compare cuts its range off at the end of the source, so a shorter rest simply doesn't
        // match. m_At must not be past the end, or compare throws.
        return m_Source.compare(m_At, std::char_traits<char>::length(text), text) == 0;
    }

    // Steps over one character and keeps m_Line right. Skipping code that may cross a newline has
    // to go through here, or later tokens report lines that are too low.
    void Advance()
    {
        if (m_Source[m_At] == '\n')
            ++m_Line;
        ++m_At;
    }

    // Leaves m_At just after the end mark, or at the end of the source when the mark never comes.
    void SkipUntil(const std::string& end)
    {
        while (m_At < m_Source.size() && m_Source.compare(m_At, end.size(), end) != 0)
            Advance();
        m_At = m_At + end.size() < m_Source.size() ? m_At + end.size() : m_Source.size();
    }

    void SkipPreprocessorLine()
    {
        while (m_At < m_Source.size() && m_Source[m_At] != '\n')
        {
            // Stepping onto the escaped newline lets Advance below count it without the loop
            // seeing it as the end of the directive.
            if (m_Source[m_At] == '\\' && m_At + 1 < m_Source.size() && m_Source[m_At + 1] == '\n')
                ++m_At; // a continued line goes on
            else if (StartsWith("/*"))
            {
                // A block comment opened on a directive may run over several lines, and the
                // directive goes on after it.
                SkipUntil("*/");
                continue;
            }
            Advance();
        }
    }

    void SkipQuoted(char quote)
    {
        // An unclosed quote ends at the newline, which is left for Run to count, so a stray
        // apostrophe costs at most the rest of its line. A backslash takes the next character with
        // it, so \" doesn't close the string.
        ++m_At;
        while (m_At < m_Source.size() && m_Source[m_At] != quote && m_Source[m_At] != '\n')
        {
            if (m_Source[m_At] == '\\' && m_At + 1 < m_Source.size())
                ++m_At;
            Advance();
        }
        if (m_At < m_Source.size() && m_Source[m_At] == quote)
            ++m_At;
    }

    void SkipRawString()
    {
        // Backslashes and quotes mean nothing in a raw string; only the full closing mark ends it.
        // For R"x(...)x" the delimiter is x and the search is for )x".
        ++m_At; // the quote
        std::string delimiter;
        while (m_At < m_Source.size() && m_Source[m_At] != '(')
            delimiter += m_Source[m_At++];
        SkipUntil(")" + delimiter + "\"");
    }

    const std::string& m_Source;
    std::size_t m_At = 0;
    int m_Line = 1;
};

bool IsTypeKey(const std::string& word)
{
    return word == "class" || word == "struct" || word == "union" || word == "enum";
}

// After the type's name: a body or a base clause before the body makes a
// definition; anything else (a declaration, a variable, a template
// parameter, a member defined out of its class) does not.
bool OpensDefinition(const std::vector<Token>& tokens, std::size_t at)
{
    if (at < tokens.size() && tokens[at].text == "final")
        ++at;
    if (at >= tokens.size())
        return false;
    if (tokens[at].text == "{")
        return true;
    if (tokens[at].text != ":")
        return false;
    // In "enum class F : int {" the scan passes int and reaches the brace, a definition. In "enum
    // E : int;" the semicolon comes first, so it is only a declaration.
    for (++at; at < tokens.size(); ++at)
    {
        const std::string& t = tokens[at].text;
        if (t == "{")
            return true;
        if (t == ";" || t == "(" || t == ")" || t == "}" || t == "=")
            return false;
    }
    return false;
}

} // namespace

std::vector<TypeDefinition> FindNamespaceScopeTypes(const std::string& source)
{
    const std::vector<Token> tokens = Tokenizer(source).Run();
    // One entry per open brace: the namespace name it opens, "" for an
    // unnamed namespace's, null for any other brace.
    struct Scope
    {
        // Tells an unnamed namespace from a class, function or initializer brace, since name is
        // empty for both.
        bool isNamespace;
        std::string name;
    };
    std::vector<Scope> scopes;
    std::vector<TypeDefinition> found;
    bool pendingNamespace = false;
    std::string pendingName;

    // True when every open brace belongs to a named namespace, and also when no brace is open,
    // which is the global namespace.
    auto atNamespaceScope = [&scopes]
    {
        for (const Scope& scope : scopes)
        {
            if (!scope.isNamespace || scope.name.empty())
                return false;
        }
        return true;
    };

    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string& t = tokens[i].text;
        if (t == "namespace")
        {
            // "namespace a::b {", "namespace {", or an alias / using-directive.
            std::string name;
            std::size_t j = i + 1;
            // Gathers a name such as A::B into one string, so a nested namespace takes one scope
            // entry for its one brace. Without a brace after the name nothing becomes pending.
            while (j < tokens.size() && (IsIdentifierStart(tokens[j].text[0]) || tokens[j].text == "::"))
            {
                if (tokens[j].text != "inline")
                    name += tokens[j].text;
                ++j;
            }
            if (j < tokens.size() && tokens[j].text == "{")
            {
                pendingNamespace = true;
                pendingName = name;
                // The loop's increment then lands on the brace, which pushes the scope.
                i = j - 1;
            }
            continue;
        }
        if (t == "{")
        {
            scopes.push_back({pendingNamespace, pendingNamespace ? pendingName : std::string()});
            if (pendingNamespace && pendingName.empty())
                scopes.back().name.clear();
            pendingNamespace = false;
            continue;
        }
        if (t == "}")
        {
            // An unmatched closing brace is ignored, as pop_back on an empty vector is undefined.
            if (!scopes.empty())
                scopes.pop_back();
            continue;
        }
        if (!IsTypeKey(t) || !atNamespaceScope())
            continue;
        // j looks ahead for the name while i stays on the keyword, so a rejected candidate loses
        // no tokens, braces included.
        std::size_t j = i + 1;
        if (t == "enum" && j < tokens.size() && (tokens[j].text == "class" || tokens[j].text == "struct"))
            ++j;
        // Attributes and alignment before the name.
        while (j < tokens.size() && (tokens[j].text == "alignas" || tokens[j].text == "["))
        {
            const std::string open = tokens[j].text == "alignas" ? "(" : "[";
            const std::string close = open == "(" ? ")" : "]";
            if (tokens[j].text == "alignas")
                ++j;
            // Counts nesting to find the matching close: [[nodiscard]] goes 1, 2, 1, 0 and leaves
            // j on the type's name.
            int depth = 0;
            do
            {
                if (j >= tokens.size())
                    break;
                if (tokens[j].text == open)
                    ++depth;
                else if (tokens[j].text == close)
                    --depth;
                ++j;
            } while (depth > 0);
        }
        if (j >= tokens.size() || !IsIdentifierStart(tokens[j].text[0]))
            continue;
        if (!OpensDefinition(tokens, j + 1))
            continue;
        std::string qualified;
        // With A and B::C open, S becomes A::B::C::S. Results keep source order, and a name
        // defined twice is listed twice.
        for (const Scope& scope : scopes)
            qualified += scope.name + "::";
        found.push_back({qualified + tokens[j].text, tokens[j].line});
        // Resuming after the name keeps the second keyword of "enum class" from being tried again.
        // The body's brace is still ahead and is pushed as an ordinary scope, which hides nested
        // types.
        i = j;
    }
    return found;
}

} // namespace Orvex
