/*
 * Walks a type tree and a block of serialized bytes side by side, and with that one walk either
 * rewrites the bytes with some fields replaced or lists the fields as paths and values. Walker
 * keeps a read position that moves only for nodes present in the input, and two flags tell each
 * step whether to read and whether to emit. So replaced or dropped data is still read past, and
 * new data can be made where the input has none, from zeros or from a class's fresh entry.
 * RewriteFields then lists its own output to find overrides whose path matched no field.
 */
#include "tools/databuilder/FieldWalker.h"

#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

namespace Orvex
{
namespace
{
// Says how the bytes of a scalar are interpreted; how many there are comes separately from the
// node's byte size.
enum class Scalar
{
    Signed,
    Unsigned,
    Float,
    Double,
    Bool,
};

bool ScalarKind(const TypeTree& node, Scalar& kind)
{
    const std::string type(node.m_Type.c_str());
    if (type == "float")
        kind = Scalar::Float;
    else if (type == "double")
        kind = Scalar::Double;
    else if (type == "bool")
        kind = Scalar::Bool;
    else if (type == "SInt8" || type == "SInt16" || type == "int" || type == "SInt32" || type == "SInt64" ||
             type == "char")
        kind = Scalar::Signed;
    else
        kind = Scalar::Unsigned;
    // Type names not matched above count as unsigned, so the result speaks only about the size.
    // kind is set even when the result is false.
    const int size = node.m_ByteSize;
    return size == 1 || size == 2 || size == 4 || size == 8;
}

// A list is a holder node whose only child is the array. Returns that array, or null when the node
// is not such a holder.
const TypeTree* ArrayOf(const TypeTree& node)
{
    return node.m_Children.size() == 1 && node.m_Children.front().m_IsArray ? &node.m_Children.front() : nullptr;
}

bool IsString(const TypeTree& node)
{
    const TypeTree* array = ArrayOf(node);
    return array != nullptr && std::strcmp(node.m_Type.c_str(), "string") == 0;
}

bool IsReference(const TypeTree& node)
{
    return std::strncmp(node.m_Type.c_str(), "PPtr<", 5) == 0;
}

// An opaque byte block (a texture's "image data"): the node is the array
// itself, with a "size" and a "data" child, not a holder of one.
bool IsByteBlock(const TypeTree& node)
{
    return node.m_IsArray && std::strcmp(node.m_Type.c_str(), "TypelessData") == 0;
}

// WalkLeaf handles these nodes whole and they take one value and one line in a listing, even where
// the tree gives them children.
bool IsLeafLike(const TypeTree& node)
{
    return node.m_Children.empty() || IsString(node) || IsReference(node) || IsByteBlock(node);
}

// An array of single bytes (a clip's encoded file) also takes a string of
// bytes, as `text "<file>"` reads one: each byte becomes one element.
FieldValue ByteArrayElements(const TypeTree& element, const FieldValue* given)
{
    // The default value returned here has kind Number, which WalkArray reads as "no conversion". A
    // real result has kind List, even for an empty string.
    if (given == nullptr || given->kind != FieldValue::Kind::String || !element.m_Children.empty() ||
        element.m_ByteSize != 1)
        return {};
    std::vector<FieldValue> items;
    items.reserve(given->text.size());
    for (char byte : given->text)
        items.push_back(FieldValue::Number(std::to_string(static_cast<unsigned char>(byte))));
    return FieldValue::List(std::move(items));
}

class Walker
{
public:
    Walker(const std::vector<std::uint8_t>& data, const ReferenceCodec& references)
        : m_In(&data), m_References(references)
    {
    }

    // With out null nothing is written, and with listing null nothing is listed, so the same walk
    // serves rewriting and describing. The overrides point to values owned by the caller, which
    // must outlive the walk.
    std::vector<std::uint8_t>* out = nullptr;
    FreshEntrySource freshEntries;
    FieldList* listing = nullptr;
    std::map<std::string, const FieldValue*> overrides;
    std::string error;

    // Set when the data may go on after the tree's fields.
    bool allowTrailing = false;

    bool WalkRoot(const TypeTree& root)
    {
        // Paths begin with the names of the root's children; the root's own name does not appear
        // in them.
        for (const TypeTree& child : root.m_Children)
        {
            if (!Walk(child, child.m_Name.c_str(), true, true, nullptr))
                return false;
        }
        if (root.m_MetaFlag & kMetaAlignAfter)
            Align(true, true);
        // Leftover bytes mean that the tree does not match the data, so they are an error unless
        // allowTrailing is set.
        if (m_InPosition != m_In->size() && !(allowTrailing && m_InPosition < m_In->size()))
            return Fail("the data is " + std::to_string(m_In->size()) + " bytes but its fields take " +
                        std::to_string(m_InPosition));
        return true;
    }

private:
    bool Fail(const std::string& text)
    {
        // The first error is kept, since the innermost call knows the cause best. A byte of 300 in
        // a byte block, for example, keeps the "does not fit" text from Encode although
        // WalkByteBlock fails with a more general one afterwards.
        if (error.empty())
            error = text;
        return false;
    }

    // Reads size bytes of the input, or zeros when the node has no input.
    bool Read(void* destination, std::size_t size, bool fromInput)
    {
        std::memset(destination, 0, size);
        if (!fromInput)
            return true;
        // The subtraction cannot wrap because m_InPosition never passes the end of the input: this
        // check guards the copy, and Align clamps to the size.
        if (size > m_In->size() - m_InPosition)
            return Fail("the data ends inside a field");
        std::memcpy(destination, m_In->data() + m_InPosition, size);
        m_InPosition += size;
        return true;
    }

    void Write(const void* source, std::size_t size, bool emit)
    {
        if (emit && out != nullptr)
            out->insert(out->end(), static_cast<const std::uint8_t*>(source),
                        static_cast<const std::uint8_t*>(source) + size);
    }

    void Align(bool fromInput, bool emit)
    {
        // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8, so aligning twice changes
        // nothing. The input and output positions are padded separately because a replaced value
        // may have another length.
        if (fromInput)
            m_InPosition = std::min(m_In->size(), (m_InPosition + 3) & ~std::size_t(3));
        if (emit && out != nullptr)
            out->resize((out->size() + 3) & ~std::size_t(3), 0);
    }

    const FieldValue* OverrideOf(const std::string& path) const
    {
        auto found = overrides.find(path);
        return found != overrides.end() ? found->second : nullptr;
    }

    // The highest element index named by overrides under path, -1 when none.
    int HighestIndexNamed(const std::string& path) const
    {
        int highest = -1;
        const std::string prefix = path + "[";
        // The map is sorted, so the paths starting with prefix lie together from lower_bound on.
        // Their order is that of text, with `a[10]` before `a[2]`, so the whole run is checked for
        // the maximum. atoi stops at the closing bracket.
        for (auto it = overrides.lower_bound(prefix);
             it != overrides.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            highest = std::max(highest, std::atoi(it->first.c_str() + prefix.size()));
        return highest;
    }

    // Handles one node and what is below it. fromInput says that the node's bytes are at the read
    // position and must be consumed; without it, reads give zeros. emit says that the node belongs
    // to the result, for both output and listing. A structure has no value of its own, so only its
    // members are looked up, by dotted paths.
    bool Walk(const TypeTree& node, const std::string& path, bool fromInput, bool emit, const FieldValue* given)
    {
        if (given == nullptr)
            given = OverrideOf(path);
        bool ok;
        if (IsLeafLike(node))
        {
            FieldValue value;
            ok = WalkLeaf(node, path, fromInput, emit, given, value);
            if (ok && emit && listing != nullptr)
                listing->emplace_back(path, std::move(value));
        }
        else if (ArrayOf(node) != nullptr)
            ok = WalkArray(node, path, fromInput, emit, given);
        else
        {
            ok = true;
            for (const TypeTree& child : node.m_Children)
            {
                if (!(ok = Walk(child, path + "." + child.m_Name.c_str(), fromInput, emit, nullptr)))
                    break;
            }
        }
        // Padding comes after the whole node and is applied even when the node is only read past,
        // or the next field would be read from the wrong offset.
        if (ok && (node.m_MetaFlag & kMetaAlignAfter))
            Align(fromInput, emit);
        return ok;
    }

    bool ReadCount(bool fromInput, std::int32_t& count)
    {
        // Without input the count is 0, which passes the check below. The check has to come before
        // the count is used to size a buffer or bound a loop.
        if (!Read(&count, sizeof(count), fromInput))
            return false;
        // Every element takes at least one byte: a larger count is corrupt.
        if (count < 0 || static_cast<std::size_t>(count) > m_In->size() - m_InPosition)
            return Fail("corrupted array size " + std::to_string(count));
        return true;
    }

    bool WalkArray(const TypeTree& node, const std::string& path, bool fromInput, bool emit, const FieldValue* given)
    {
        const TypeTree& array = *ArrayOf(node);
        const TypeTree& element = array.m_Children.back();
        std::int32_t inputCount = 0;
        // The input's own count is read even when the list is replaced, because its elements still
        // have to be consumed.
        if (!ReadCount(fromInput, inputCount))
            return false;
        const FieldValue bytes = ByteArrayElements(element, given);
        if (bytes.kind == FieldValue::Kind::List)
            given = &bytes;
        if (given != nullptr && given->kind != FieldValue::Kind::List)
            return Fail(path + ": expected a list");

        const bool leafElements = IsLeafLike(element);
        const bool replaced = given != nullptr;
        std::int32_t count = inputCount;
        // For structure elements only the length of the given list matters; their fields come from
        // indexed paths. A listing writes such a list as `a = []` followed by lines like `a[0].x =
        // 1`: the empty list discards the old entries, and the indices bring the count back up.
        if (replaced)
            count = static_cast<std::int32_t>(given->items.size());
        // Grows the list to hold the highest index named: with 2 entries in the input and an
        // override of `a[3].x`, count becomes 4. Leaf elements are replaced only as a whole list,
        // and RewriteFields reports an indexed path to one as unknown.
        if (!leafElements)
            count = std::max(count, HighestIndexNamed(path) + 1);
        Write(&count, sizeof(count), emit);

        FieldValue listed = FieldValue::List({});
        // Runs over the longer of the two lists. With 3 entries in the input and 1 in the result,
        // entries 1 and 2 are read but not emitted; the other way round, the extra entries are
        // emitted without input.
        for (std::int32_t i = 0; i < std::max(count, inputCount); ++i)
        {
            const bool elementFromInput = fromInput && i < inputCount;
            const bool elementEmitted = emit && i < count;
            // Elements of a replaced list that the input holds are read and dropped.
            const bool keepInput = elementFromInput && !(replaced && !leafElements);
            const std::string elementPath = path + "[" + std::to_string(i) + "]";
            if (leafElements)
            {
                const FieldValue* item = replaced && i < count ? &given->items[i] : nullptr;
                FieldValue value;
                if (!WalkLeaf(element, elementPath, elementFromInput, elementEmitted, item, value))
                    return false;
                // WalkLeaf is called directly here, so the padding that Walk would add after the
                // element has to be done in this place.
                if (element.m_MetaFlag & kMetaAlignAfter)
                    Align(elementFromInput, elementEmitted);
                if (elementEmitted)
                    listed.items.push_back(std::move(value));
                continue;
            }
            // First pass over a replaced structure entry: it only moves the read position past the
            // old data. The branches below then emit the new entry without touching the input.
            if (elementFromInput && !keepInput)
            {
                if (!Walk(element, elementPath, true, false, nullptr))
                    return false;
            }
            if (elementEmitted && !keepInput && FreshEntry(path) != nullptr)
            {
                if (!WalkFreshEntry(element, elementPath, *FreshEntry(path)))
                    return false;
            }
            else if (elementEmitted && !Walk(element, elementPath, keepInput, true, nullptr))
                return false;
            // An entry that is kept but not emitted occurs only when the whole list is being read
            // past, as part of an outer entry that was dropped.
            if (!elementEmitted && keepInput && !Walk(element, elementPath, true, false, nullptr))
                return false;
        }
        if (array.m_MetaFlag & kMetaAlignAfter)
            Align(fromInput, emit);
        if (emit && listing != nullptr)
        {
            // Structure elements follow as their own lines.
            auto position = listing->end();
            std::size_t fieldsOfElements = 0;
            if (!leafElements)
            {
                // The elements have already added their lines at the end of the listing. Counting
                // back over paths that start with `path[` finds where they begin, so that the
                // list's own line can go in front of them.
                for (auto it = listing->rbegin();
                     it != listing->rend() && it->first.compare(0, path.size() + 1, path + "[") == 0; ++it)
                    ++fieldsOfElements;
                position = listing->end() - static_cast<std::ptrdiff_t>(fieldsOfElements);
            }
            listing->insert(position, {path, std::move(listed)});
        }
        return true;
    }

    // The list's fresh entry, asked for once per list; null when its class gives none.
    const std::vector<std::uint8_t>* FreshEntry(const std::string& listPath)
    {
        if (!freshEntries)
            return nullptr;
        std::string names;
        for (std::size_t i = 0; i < listPath.size(); ++i)
        {
            // Drops the indices, so `a[3].b` becomes `a.b` and the lists of that field in
            // different entries share one fresh entry. find moves i to the closing bracket, and
            // the loop then steps past it.
            if (listPath[i] != '[')
                names += listPath[i];
            else if ((i = listPath.find(']', i)) == std::string::npos)
                break;
        }
        auto found = m_FreshEntries.find(names);
        if (found == m_FreshEntries.end())
        {
            std::vector<std::uint8_t> entry;
            // A refusal is stored too, as an empty optional, so the source is not asked again for
            // the same names.
            found = m_FreshEntries.emplace(names, freshEntries(names, entry) ? std::optional(std::move(entry))
                                                                             : std::nullopt).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    // A new entry walked over its class's fresh data, whose fields the
    // overrides then set as they would an entry the input holds.
    bool WalkFreshEntry(const TypeTree& element, const std::string& elementPath, const std::vector<std::uint8_t>& fresh)
    {
        const std::vector<std::uint8_t>* input = m_In;
        const std::size_t position = m_InPosition;
        // The walk reads from the fresh bytes for the length of one entry, and the real input and
        // its position are put back afterwards, also on failure. Nested lists may do the same
        // inside it. Their new entries in m_FreshEntries do not move this one, since a std::map
        // keeps its elements in place.
        m_In = &fresh;
        m_InPosition = 0;
        bool ok = Walk(element, elementPath, true, true, nullptr);
        // A size mismatch means that the fresh data was laid out differently from the list's
        // element type, so its fields cannot be relied on to line up.
        if (ok && m_InPosition != fresh.size())
            ok = Fail(elementPath + ": a fresh entry of its class takes " + std::to_string(fresh.size()) +
                      " bytes, the list's entries " + std::to_string(m_InPosition));
        m_In = input;
        m_InPosition = position;
        return ok;
    }

    // A byte block is given as a string of bytes (`text "<file>"` reads one)
    // or as a list of numbers 0-255; it is listed as a string.
    bool WalkByteBlock(const std::string& path, bool fromInput, bool emit, const FieldValue* given, FieldValue& value)
    {
        std::int32_t length = 0;
        if (!ReadCount(fromInput, length))
            return false;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (!Read(bytes.data(), bytes.size(), fromInput))
            return false;
        // The old bytes have been read by now, so the position is right whatever replaces them.
        // Without an override they are written back unchanged.
        if (given != nullptr && given->kind == FieldValue::Kind::String)
            bytes = given->text;
        else if (given != nullptr && given->kind == FieldValue::Kind::List)
        {
            bytes.clear();
            for (const FieldValue& item : given->items)
            {
                std::uint8_t byte = 0;
                if (item.kind != FieldValue::Kind::Number || !Encode(item, Scalar::Unsigned, 1, &byte, path))
                    return Fail(path + ": expected bytes (numbers 0-255)");
                bytes.push_back(static_cast<char>(byte));
            }
        }
        else if (given != nullptr)
            return Fail(path + ": expected bytes (a string or a list of numbers)");
        // The length is stored as a signed 32-bit number, so a longer block could not be described
        // by it.
        if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
            return Fail(path + ": too many bytes");
        const std::int32_t outLength = static_cast<std::int32_t>(bytes.size());
        Write(&outLength, sizeof(outLength), emit);
        Write(bytes.data(), bytes.size(), emit);
        value = FieldValue::String(std::move(bytes));
        return true;
    }

    bool WalkLeaf(const TypeTree& node, const std::string& path, bool fromInput, bool emit, const FieldValue* given,
                  FieldValue& value)
    {
        if (IsByteBlock(node))
            return WalkByteBlock(path, fromInput, emit, given, value);
        if (IsString(node))
        {
            std::int32_t length = 0;
            if (!ReadCount(fromInput, length))
                return false;
            std::string bytes(static_cast<std::size_t>(length), '\0');
            if (!Read(bytes.data(), bytes.size(), fromInput))
                return false;
            const TypeTree& array = *ArrayOf(node);
            // The input is aligned by the old length and the output, further down, by the new one.
            // From an aligned start, an old string of 5 bytes takes 4 + 5 = 9, padded to 12, while
            // a new one of 2 bytes takes 6, padded to 8.
            if (array.m_MetaFlag & kMetaAlignAfter)
                Align(fromInput, false);
            if (given != nullptr)
            {
                if (given->kind != FieldValue::Kind::String)
                    return Fail(path + ": expected a string");
                bytes = given->text;
            }
            const std::int32_t outLength = static_cast<std::int32_t>(bytes.size());
            Write(&outLength, sizeof(outLength), emit);
            Write(bytes.data(), bytes.size(), emit);
            if (array.m_MetaFlag & kMetaAlignAfter)
                Align(false, emit);
            value = FieldValue::String(std::move(bytes));
            return true;
        }
        if (IsReference(node))
        {
            // A reference is stored as two 32-bit numbers. The codec's encode turns a given
            // reference into both; without a describe function only the second is shown, as the
            // local ID.
            std::int32_t ids[2] = {};
            if (!Read(ids, sizeof(ids), fromInput))
                return false;
            if (given != nullptr)
            {
                if (given->kind != FieldValue::Kind::Reference)
                    return Fail(path + ": expected a reference");
                if (!m_References.encode(*given, ids[0], ids[1], error))
                    return Fail(path + ": " + error);
            }
            Write(ids, sizeof(ids), emit);
            value = m_References.describe ? m_References.describe(ids[0], ids[1]) : FieldValue::Reference({}, ids[1]);
            return true;
        }
        return WalkScalar(node, path, fromInput, emit, given, value);
    }

    bool WalkScalar(const TypeTree& node, const std::string& path, bool fromInput, bool emit, const FieldValue* given,
                    FieldValue& value)
    {
        Scalar kind;
        if (!ScalarKind(node, kind))
            return Fail(path + ": unsupported field type " + std::string(node.m_Type.c_str()));
        const std::size_t size = static_cast<std::size_t>(node.m_ByteSize);
        std::uint8_t bytes[8] = {};
        if (!Read(bytes, size, fromInput))
            return false;
        if (given != nullptr && !Encode(*given, kind, size, bytes, path))
            return false;
        Write(bytes, size, emit);
        value = Decode(kind, size, bytes);
        return true;
    }

    bool Encode(const FieldValue& given, Scalar kind, std::size_t size, std::uint8_t* bytes, const std::string& path)
    {
        if (given.kind != FieldValue::Kind::Number)
            return Fail(path + ": expected a number");
        const char* text = given.text.c_str();
        char* end = nullptr;
        errno = 0;
        if (kind == Scalar::Float || kind == Scalar::Double)
        {
            const double number = std::strtod(text, &end);
            if (kind == Scalar::Float)
            {
                const float single = static_cast<float>(number);
                std::memcpy(bytes, &single, 4);
            }
            else
                std::memcpy(bytes, &number, 8);
        }
        else if (kind == Scalar::Bool && (given.text == "true" || given.text == "false"))
        {
            // The words are not parsed by strtod or its relatives, so end is set by hand to pass
            // the check for leftover text below.
            bytes[0] = given.text == "true" ? 1 : 0;
            end = const_cast<char*>(text) + given.text.size();
        }
        else
        {
            std::uint64_t raw;
            if (kind == Scalar::Signed)
            {
                // Base 0 accepts prefixes: `0x10` is 16, and `010` is octal 8.
                const long long number = std::strtoll(text, &end, 0);
                raw = static_cast<std::uint64_t>(number);
                // For one byte the limit is 1 << 7 = 128, which allows -128 to 127. Eight bytes
                // need no limit, and 1LL << 63 would not fit in a long long; there, overflow shows
                // up as ERANGE instead.
                const long long limit = size == 8 ? 0 : (1LL << (size * 8 - 1));
                if (size < 8 && (number < -limit || number >= limit))
                    return Fail(path + ": " + given.text + " does not fit");
            }
            else
            {
                // strtoull accepts a minus sign and wraps the result, turning -1 into the largest
                // value, so the sign has to be refused first.
                if (text[0] == '-')
                    return Fail(path + ": " + given.text + " must not be negative");
                raw = std::strtoull(text, &end, 0);
                // The size test comes first because shifting a 64-bit value by 64 is undefined.
                // For one byte, 256 >> 8 is 1 and is refused, while 255 >> 8 is 0 and fits.
                if (size < 8 && raw >> (size * 8) != 0)
                    return Fail(path + ": " + given.text + " does not fit");
            }
            std::memcpy(bytes, &raw, size); // little-endian host
        }
        // The whole text must have been used: `12abc` stops at the `a` and is refused. errno is
        // cleared before parsing because these functions set it on overflow but do not reset it on
        // success.
        if (end == text || *end != '\0' || errno == ERANGE)
            return Fail(path + ": malformed number " + given.text);
        return true;
    }

    static FieldValue Decode(Scalar kind, std::size_t size, const std::uint8_t* bytes)
    {
        char text[40];
        if (kind == Scalar::Float)
        {
            float number;
            std::memcpy(&number, bytes, 4);
            // Nine significant digits for a float, and seventeen for a double below, are enough
            // for the text to be parsed back to the same value.
            std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(number));
        }
        else if (kind == Scalar::Double)
        {
            double number;
            std::memcpy(&number, bytes, 8);
            std::snprintf(text, sizeof(text), "%.17g", number);
        }
        else
        {
            std::uint64_t raw = 0;
            std::memcpy(&raw, bytes, size);
            // Extends the sign to 64 bits: the single byte 0xFE is read as 254, its top bit is
            // set, and filling the bits above it gives -2.
            if (kind == Scalar::Signed && size < 8 && (raw >> (size * 8 - 1)) != 0)
                raw |= ~std::uint64_t(0) << (size * 8);
            if (kind == Scalar::Signed)
                std::snprintf(text, sizeof(text), "%" PRId64, static_cast<std::int64_t>(raw));
            else
                std::snprintf(text, sizeof(text), "%" PRIu64, raw);
        }
        return FieldValue::Number(text);
    }

    const std::vector<std::uint8_t>* m_In;
    std::size_t m_InPosition = 0;
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> m_FreshEntries;
    const ReferenceCodec& m_References;
};
} // namespace

bool RewriteFields(const TypeTree& root, const std::vector<std::uint8_t>& data, const FieldList& overrides,
                   const ReferenceCodec& references, std::vector<std::uint8_t>& out, std::string& error,
                   const FreshEntrySource& freshEntries)
{
    Walker walker(data, references);
    walker.freshEntries = freshEntries;
    // When a path occurs twice in the list, the later value wins. Only pointers are stored, so
    // overrides must stay unchanged during the walk.
    for (const auto& [path, value] : overrides)
        walker.overrides[path] = &value;
    // data is read while out is being filled, so the two must not be the same vector.
    out.clear();
    walker.out = &out;
    const bool ok = walker.WalkRoot(root);
    error = walker.error;
    // A field named in the description that the class does not have is a mistake in the description.
    if (ok)
    {
        // The names are taken from the rewritten bytes and not from the input, because entries
        // added by an override exist only there. A path is known if it has a line of its own in
        // the listing, so naming a structure itself, or an index past the end, is reported as
        // unknown.
        FieldList known;
        Walker lister(out, references);
        lister.listing = &known;
        lister.WalkRoot(root);
        std::set<std::string> paths;
        for (const auto& [path, value] : known)
            paths.insert(path);
        for (const auto& [path, value] : overrides)
        {
            // On this failure out already holds the rewritten bytes, so the result must be checked
            // before they are used.
            if (paths.count(path) == 0)
            {
                error = "unknown field " + path;
                return false;
            }
        }
    }
    return ok;
}

bool DescribeFields(const TypeTree& root, const std::vector<std::uint8_t>& data, const ReferenceCodec& references,
                    FieldList& out, std::string& error)
{
    Walker walker(data, references);
    // Lines are appended to out as the walk goes, so after a failure it holds the fields listed up
    // to that point.
    walker.listing = &out;
    const bool ok = walker.WalkRoot(root);
    error = walker.error;
    return ok;
}

bool DescribeLeadingFields(const TypeTree& root, const std::vector<std::uint8_t>& data,
                           const ReferenceCodec& references, FieldList& out, std::string& error)
{
    Walker walker(data, references);
    walker.listing = &out;
    // The only difference from DescribeFields: bytes after the last field are accepted and left
    // undescribed. Data that ends too early still fails.
    walker.allowTrailing = true;
    const bool ok = walker.WalkRoot(root);
    error = walker.error;
    return ok;
}

} // namespace Orvex
