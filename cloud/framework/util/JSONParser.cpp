// Two passes: a non-recursive scanner turns the text into a tree of arena
// nodes, then the tree is converted into the value. Strings without escapes
// point into the text; the others are decoded into arena bytes. Separators
// are optional; the root must be an object or array.
#include "cloud/framework/util/JSON.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <new>

namespace util
{

// One value of the scanned tree, linked to its siblings through next and to its container through
// parent. It owns nothing: key and text are not NUL-terminated, so they need their lengths, and
// they point into the parsed text or the arena, both of which must outlive the node.
struct JSON::ScanNode
{
    enum Kind : int32_t
    {
        NUL = 0,
        OBJECT,
        ARRAY,
        STRING,
        INTEGER,
        FLOAT,
        BOOL
    };

    ScanNode* parent = nullptr;
    ScanNode* next = nullptr;
    ScanNode* firstChild = nullptr;
    ScanNode* lastChild = nullptr;
    const char* key = nullptr; // none when null
    size_t keyLength = 0;
    const char* text = nullptr;
    size_t textLength = 0;
    // Holds the number of an INTEGER node and also the 0 or 1 of a BOOL node.
    int64_t integer = 0;
    double real = 0.0;
    Kind kind = NUL;

    // Keeping lastChild makes this constant time and keeps document order, which array conversion
    // relies on. A node is appended once, so its next is still null here.
    void append(ScanNode* child)
    {
        child->parent = this;
        if (lastChild)
            lastChild->next = child;
        else
            firstChild = child;
        lastChild = child;
    }
};

namespace
{

// Nodes come from blocks released together when the parse ends. Blocks
// start small and double, so a small document costs a small block; each
// node is constructed in place, so blocks are not cleared first. Blocks stay
// below the C library's threshold for mapping fresh pages from the system.
// The last parse's blocks, up to SPARE_BYTES, are kept for the thread's next
// parse: handing a large arena back at every parse lets the C library return
// the heap's top to the system and fault it in again on the next one.
class ScanArena
{
public:
    static constexpr size_t FIRST_BLOCK_BYTES = 2048;
    static constexpr size_t BLOCK_BYTES = 32768;
    static constexpr size_t SPARE_BYTES = size_t(1) << 20;

    ScanArena() = default;
    ScanArena(const ScanArena&) = delete;
    ScanArena& operator=(const ScanArena&) = delete;
    // Nodes have no destructor to run, so only the blocks matter. They are handed over oldest
    // first, and the first one that would take the spare list past SPARE_BYTES ends the loop; it
    // and the later ones are freed with m_blocks.
    ~ScanArena()
    {
        std::vector<Block>& spare = spareBlocks();
        size_t kept = 0;
        for (const Block& block : spare)
            kept += block.bytes;
        for (Block& block : m_blocks)
        {
            if (kept + block.bytes > SPARE_BYTES)
                break;
            kept += block.bytes;
            spare.push_back(std::move(block));
        }
    }

    // m_used counts nodes, not bytes, so one arena must serve a single Node type. Node addresses
    // stay valid as m_blocks grows, because the vector moves only the owning pointers and not the
    // blocks.
    template <class Node>
    Node* make()
    {
        // Both counters start at 0, so the first call takes a block as well.
        if (m_used == m_capacity)
        {
            std::vector<Block>& spare = spareBlocks();
            if (!spare.empty())
            {
                m_blocks.push_back(std::move(spare.back()));
                spare.pop_back();
            }
            else
            {
                // New blocks run 2048, 4096, 8192, 16384 and then 32768 bytes for good.
                const size_t bytes =
                    m_blocks.empty() ? FIRST_BLOCK_BYTES : std::min(m_blocks.back().bytes * 2, BLOCK_BYTES);
                m_blocks.push_back({std::make_unique_for_overwrite<unsigned char[]>(bytes), bytes});
            }
            // Worked out for each block, since a spare one can have a different size from its
            // predecessor. With 8-byte pointers a ScanNode takes 88 bytes, so a 2048-byte block
            // holds 23.
            m_capacity = m_blocks.back().bytes / sizeof(Node);
            m_used = 0;
        }
        return new (m_blocks.back().data.get() + sizeof(Node) * m_used++) Node();
    }

    // Room for a decoded string, apart from the nodes' blocks.
    char* bytes(size_t size)
    {
        // Each string has its own allocation, so the returned pointer stays good until the arena
        // goes. These buffers are freed with it and do not join the spare blocks.
        m_strings.push_back(std::make_unique_for_overwrite<char[]>(size));
        return m_strings.back().get();
    }

private:
    struct Block
    {
        std::unique_ptr<unsigned char[]> data;
        size_t bytes;
    };

    static std::vector<Block>& spareBlocks()
    {
        // One list per thread, so taking and returning blocks needs no lock.
        thread_local std::vector<Block> spare;
        return spare;
    }

    std::vector<Block> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_strings;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

bool isSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// JSON text always uses "." whatever locale the process runs in.
double parseDouble(const char* text, char** end)
{
    // Created once, on the first call, and kept for the life of the process. Passing it to
    // strtod_l leaves the locale of the process and its threads untouched.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, end, cLocale);
}

} // namespace

// Walks the text once, keeping its place in the tree in m_current instead of recursing. The nodes
// live in m_arena, so the tree returned by scan is usable only while the Scanner exists.
class JSON::Scanner
{
public:
    struct Failure
    {
        size_t position;
        const char* reason;
    };

    Scanner(const char* text, size_t size) : m_text(text), m_size(size) {}

    // The root node, or null with m_failure set.
    ScanNode* scan()
    {
        size_t pos = 0;
        while (pos < m_size)
        {
            if (!token(pos))
                return nullptr;
            while (pos < m_size && isSpace(m_text[pos]))
                ++pos;
        }
        // A container is still open. This also reports an unterminated string, because string()
        // then moves to the end of the text and returns true.
        if (m_current)
        {
            fail(m_size, "Not all objects/arrays have been properly closed");
            return nullptr;
        }
        return m_root;
    }

    Failure failure() const { return m_failure; }

private:
    // Returns false so that a caller can record the failure and leave in one statement.
    bool fail(size_t position, const char* reason)
    {
        m_failure = {position, reason};
        return false;
    }

    // Hands the pending key to the new node and clears it, so a key names exactly one value and a
    // container just opened starts without one. Call it once per value, after the value's text has
    // been checked.
    ScanNode* makeNode(ScanNode::Kind kind)
    {
        ScanNode* node = m_arena.make<ScanNode>();
        node->kind = kind;
        node->key = m_pendingKey;
        node->keyLength = m_pendingKeyLength;
        m_pendingKey = nullptr;
        m_pendingKeyLength = 0;
        return node;
    }

    void appendValue(ScanNode* node) { m_current->append(node); }

    // Reads one token at pos and moves pos past it, or records a failure and returns false. Every
    // value except a container needs an open container, so the methods called for them may use
    // m_current without a check.
    bool token(size_t& pos)
    {
        const char c = m_text[pos];
        switch (c)
        {
        case '{':
        case '[':
            return open(pos, c == '{' ? ScanNode::OBJECT : ScanNode::ARRAY);
        case '}':
        case ']':
            // The closer must fit the innermost container: "[1}" fails at the brace. A closer with
            // nothing open fails here too.
            if (!m_current || m_current->kind != (c == '}' ? ScanNode::OBJECT : ScanNode::ARRAY))
                return fail(pos, "Mismatch closing brace/bracket");
            // The root has no parent, so closing it sets m_current back to null, and from then on
            // only white space is accepted.
            m_current = m_current->parent;
            --m_depth;
            ++pos;
            return true;
        case ':':
            if (!m_current || m_current->kind != ScanNode::OBJECT)
                return fail(pos, "Unexpected character");
            ++pos;
            return true;
        case ',':
            if (!m_current)
                return fail(pos, "Unexpected character");
            // Commas and colons are stepped over and leave no trace in the tree: "[1 2]" and
            // "[1,,2]" both give two elements.
            ++pos;
            return true;
        case '"':
            if (!m_current)
                return fail(pos, "Unexpected character");
            return string(pos);
        case 'n':
        case 't':
        case 'f':
            if (!m_current)
                return fail(pos, "Unexpected character");
            return identifier(pos);
        default:
            if (c == '-' || (c >= '0' && c <= '9'))
            {
                if (!m_current)
                    return fail(pos, "Unexpected character");
                return number(pos);
            }
            return fail(pos, "Unexpected character");
        }
    }

    bool open(size_t& pos, ScanNode::Kind kind)
    {
        if (!m_current && m_root)
            return fail(pos + 1, "Second root. Only one root allowed");
        // Checked before the node is made: 512 nested containers pass and the 513th fails.
        // fromScanNode recurses once per level, so this also bounds its stack use.
        if (m_depth >= MAX_PARSE_DEPTH)
            return fail(pos, "Nesting too deep");
        ScanNode* node = makeNode(kind);
        if (m_current)
            appendValue(node);
        else
            m_root = node;
        m_current = node;
        ++m_depth;
        ++pos;
        return true;
    }

    bool identifier(size_t& pos)
    {
        const char* word = m_text[pos] == 'n' ? "null" : m_text[pos] == 't' ? "true" : "false";
        const size_t length = std::strlen(word);
        // No length check is needed: the byte at m_size is a NUL, either in the text or the one
        // std::string keeps after its end, and it differs from every letter, so the comparison
        // stops there.
        for (size_t i = 0; i < length; ++i)
            if (m_text[pos + i] != word[i])
                return fail(pos, "Unknown identifier");
        ScanNode* node = makeNode(word[0] == 'n' ? ScanNode::NUL : ScanNode::BOOL);
        node->integer = word[0] == 't' ? 1 : 0;
        appendValue(node);
        pos += length;
        return true;
    }

    bool number(size_t& pos)
    {
        size_t end = pos;
        bool isFloat = false;
        // Finds the end of the number first; a point or an exponent letter anywhere in it selects
        // the float path, so "1e3" is a FLOAT and "1000" an INTEGER.
        while (end < m_size)
        {
            const char c = m_text[end];
            if (isSpace(c) || c == ',' || c == ']' || c == '}')
                break;
            isFloat = isFloat || c == '.' || c == 'e' || c == 'E';
            ++end;
        }
        ScanNode* node;
        if (isFloat)
        {
            char* stop = nullptr;
            const double value = parseDouble(m_text + pos, &stop);
            // strtod_l must use up exactly the characters found above. "1.5x" stops at the x and
            // is refused instead of being read as 1.5.
            if (stop != m_text + end)
                return fail(pos, "Bad float number");
            node = makeNode(ScanNode::FLOAT);
            node->real = value;
        }
        else
        {
            size_t i = pos;
            const bool negative = m_text[i] == '-';
            if (negative)
                ++i;
            uint64_t value = 0; // wraps modulo 2^64
            for (; i < end; ++i)
            {
                const char c = m_text[i];
                if (c < '0' || c > '9')
                    return fail(pos, "Bad integer number");
                value = value * 10 + uint64_t(c - '0');
            }
            node = makeNode(ScanNode::INTEGER);
            // Negating in unsigned arithmetic avoids signed overflow. For "-5", 0 - 5 is 2^64 - 5,
            // which converts to -5; "-9223372036854775808" gives the smallest int64_t the same
            // way.
            node->integer = static_cast<int64_t>(negative ? 0 - value : value);
        }
        appendValue(node);
        pos = end;
        return true;
    }

    // Most strings have neither escapes nor control characters and are used
    // where they stand; the others are decoded, byte by byte, into a buffer
    // as long as the raw string (no escape decodes longer than itself).
    bool string(size_t& pos)
    {
        const size_t start = pos + 1;
        size_t end = start;
        bool plain = true;
        while (end < m_size && m_text[end] != '"')
        {
            const unsigned char c = static_cast<unsigned char>(m_text[end]);
            if (c == '\\' || c < 0x20)
            {
                plain = false;
                // Steps over the escaped character too, so an escaped quote does not end the
                // string. A backslash as the last character takes end one past m_size, hence the
                // min below.
                end += c == '\\' ? 2 : 1;
                continue;
            }
            ++end;
        }
        end = std::min(end, m_size);
        if (plain)
        {
            if (end >= m_size)
            {
                pos = m_size; // the open container fails the scan at the end
                return true;
            }
            pos = end + 1;
            return addString(m_text + start, end - start);
        }
        char* decoded = m_arena.bytes(end - start);
        size_t in = start, out = 0;
        while (true)
        {
            if (in >= m_size)
            {
                pos = m_size;
                return true;
            }
            const char c = m_text[in];
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail(start, "Control characters not allowed in strings");
            if (c != '\\')
            {
                decoded[out++] = m_text[in++];
                continue;
            }
            // A backslash that ends the text yields NUL here, which matches no case and fails as
            // an unrecognized escape.
            const char e = in + 1 < m_size ? m_text[in + 1] : '\0';
            switch (e)
            {
            case '"':
            case '\\':
            case '/':
                decoded[out++] = e;
                break;
            case 'b':
                decoded[out++] = '\b';
                break;
            case 'f':
                decoded[out++] = '\f';
                break;
            case 'n':
                decoded[out++] = '\n';
                break;
            case 'r':
                decoded[out++] = '\r';
                break;
            case 't':
                decoded[out++] = '\t';
                break;
            case 'u':
            {
                // Of the escape's six characters, the four digits are skipped in this case and the
                // backslash and letter by the step after the switch. A following low half adds its
                // own six.
                const int unit = hexUnit(in + 2);
                if (unit < 0)
                    return fail(in, "Bad unicode codepoint");
                in += 4;
                // A high surrogate followed by an escaped low one is a single
                // character beyond the basic plane; a lone half keeps its own
                // three bytes.
                if (unit >= 0xD800 && unit < 0xDC00 && in + 3 < m_size && m_text[in + 2] == '\\' &&
                    m_text[in + 3] == 'u')
                {
                    const int low = hexUnit(in + 4);
                    if (low >= 0xDC00 && low < 0xE000)
                    {
                        // Each half carries 10 bits. D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600, written as the UTF-8 bytes F0 9F 98 80.
                        const unsigned point = 0x10000 + ((unsigned(unit) - 0xD800) << 10) + (unsigned(low) - 0xDC00);
                        decoded[out++] = char(0xF0 | point >> 18);
                        decoded[out++] = char(0x80 | ((point >> 12) & 0x3F));
                        decoded[out++] = char(0x80 | ((point >> 6) & 0x3F));
                        decoded[out++] = char(0x80 | (point & 0x3F));
                        in += 6;
                        break;
                    }
                }
                if (unit < 0x80)
                {
                    decoded[out++] = char(unit);
                }
                else if (unit < 0x800)
                {
                    // UTF-8 in two bytes: unit 0x00E9 becomes C3 A9. The three-byte form below
                    // turns 0x20AC into E2 82 AC.
                    decoded[out++] = char(0xC0 | unit >> 6);
                    decoded[out++] = char(0x80 | (unit & 0x3F));
                }
                else
                {
                    decoded[out++] = char(0xE0 | unit >> 12);
                    decoded[out++] = char(0x80 | ((unit >> 6) & 0x3F));
                    decoded[out++] = char(0x80 | (unit & 0x3F));
                }
                break;
            }
            default:
                return fail(start, "Unrecognized escape sequence");
            }
            in += 2;
        }
        pos = in + 1;
        return addString(decoded, out);
    }

    // A string read: the pending key of an object, else a String node.
    bool addString(const char* text, size_t length)
    {
        // Tests the pointer and not the length, so the empty key "" counts as a key. In an object
        // the first string is the key, and a string met while a key is pending is its value.
        if (m_current->kind == ScanNode::OBJECT && !m_pendingKey)
        {
            m_pendingKey = text;
            m_pendingKeyLength = length;
            return true;
        }
        ScanNode* node = makeNode(ScanNode::STRING);
        node->text = text;
        node->textLength = length;
        appendValue(node);
        return true;
    }

    // The code unit of the four hexadecimal digits at pos, or -1.
    int hexUnit(size_t pos) const
    {
        int unit = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            // The bounds test comes first, so an escape cut off by the end of the text gives -1.
            const int v = pos + k < m_size ? hexValue(m_text[pos + k]) : -1;
            if (v < 0)
                return -1;
            unit = unit << 4 | v;
        }
        return unit;
    }

    const char* m_text;
    size_t m_size;
    ScanArena m_arena;
    ScanNode* m_root = nullptr;
    // The innermost open container; null before the root opens and after it closes.
    ScanNode* m_current = nullptr;
    const char* m_pendingKey = nullptr;
    size_t m_pendingKeyLength = 0;
    int m_depth = 0;
    Failure m_failure{0, ""};
};

JSON& JSON::parse(const std::string& text)
{
    // The text ends at its first NUL byte.
    const size_t size = std::min(text.find('\0'), text.size());
    // Empty text, or text that begins with a NUL, makes the value Null and is not an error.
    if (size == 0)
    {
        *this = JSON();
        return *this;
    }
    // Must stay alive until fromScanNode is done, as it owns the nodes and the decoded strings.
    Scanner scanner(text.data(), size);
    const ScanNode* root = scanner.scan();
    if (!root)
    {
        const Scanner::Failure failure = scanner.failure();
        int32_t line = 1;
        for (size_t i = 0; i < failure.position; ++i)
            line += text[i] == '\n';
        std::string excerpt = text.substr(failure.position, std::min<size_t>(80, size - failure.position));
        excerpt = excerpt.substr(0, excerpt.find('\n'));
        throw ParseError(lang::Format("Parsing JSON failed!\nReason: {0}\nLine: {1}\nInput: \"{2}\"", failure.reason,
                                      std::to_string(line), excerpt),
                         line, failure.reason, excerpt);
    }
    // Built apart and moved in: the text may belong to this value.
    JSON result;
    // A failed scan has thrown before this and leaves the value as it was. A value without a key
    // is found only during conversion; then the part converted so far replaces the old value
    // before the error goes on.
    try
    {
        result.fromScanNode(*root);
    }
    catch (const ParseError&)
    {
        *this = std::move(result);
        throw;
    }
    *this = std::move(result);
    return *this;
}

// Replaces this value with the node's, recursing into children. Keys and strings are copied out,
// so the result does not depend on the arena or the text.
void JSON::fromScanNode(const ScanNode& node)
{
    switch (node.kind)
    {
    case ScanNode::NUL:
        *this = JSON();
        break;
    case ScanNode::OBJECT:
    {
        reset(TYPE_OBJECT);
        ObjectType& members = objectValue();
        for (const ScanNode* child = node.firstChild; child; child = child->next)
        {
            if (!child->key)
                throw ParseError(lang::Format("Parsing JSON failed!\nReason: Object \"{0}\" contains value without key",
                                              node.key ? std::string(node.key, node.keyLength) : std::string()),
                                 0, std::string(), std::string());
            // A repeated key is converted into the same member again, so for {"a":1,"a":2} the
            // member ends as 2.
            members[std::string(child->key, child->keyLength)].fromScanNode(*child);
        }
        break;
    }
    case ScanNode::ARRAY:
    {
        size_t count = 0;
        for (const ScanNode* child = node.firstChild; child; child = child->next)
            ++count;
        reset(TYPE_ARRAY);
        ArrayType& elements = arrayValue();
        // Sized once from the count, so elements are converted in place and not moved by a growing
        // vector.
        elements.resize(count);
        size_t index = 0;
        for (const ScanNode* child = node.firstChild; child; child = child->next)
            elements[index++].fromScanNode(*child);
        break;
    }
    case ScanNode::STRING:
        reset(TYPE_STRING);
        m_payload = new std::string(node.text, node.textLength);
        break;
    case ScanNode::INTEGER:
        *this = node.integer;
        break;
    case ScanNode::FLOAT:
        *this = node.real;
        break;
    case ScanNode::BOOL:
        *this = node.integer != 0;
        break;
    }
}

} // namespace util
