/*
 * Turns bytes into hexadecimal or base-64 text and back, a group at a time, using tables built at
 * compile time. Encoding fills a text sized in advance and leaves a short last group to the unit
 * encoder, which adds the padding. Decoding takes a direct path for groups of plain symbols, falls
 * back to the unit decoder for one group when it meets anything else, and then tries the direct
 * path again.
 */
#include "cloud/framework/util/BaseN.h"

#include "cloud/framework/util/Errors.h"

#include <array>
#include <cstring>

namespace util
{

namespace
{

constexpr char kPadding = '=';

struct Alphabet
{
    const char* symbols;
    std::array<int32_t, 256> decode{};

    explicit constexpr Alphabet(const char* s) : symbols(s)
    {
        decode.fill(-1);
        // Characters outside the alphabet keep -1, so lookups can detect them by sign; lower-case
        // hexadecimal digits are among them.
        for (int i = 0; s[i]; ++i)
            decode[static_cast<unsigned char>(s[i])] = i;
    }
};

// Base-64 symbols decoded into their place in a 24-bit group; a foreign
// character sets bit 24 or above, whatever its place.
struct ShiftedDecode
{
    uint32_t place[4][256]{};

    explicit constexpr ShiftedDecode(const Alphabet& alphabet)
    {
        for (int j = 0; j < 4; ++j)
            for (int c = 0; c < 256; ++c)
            {
                const int32_t v = alphabet.decode[size_t(c)];
                // Valid symbols stay below bit 24, so or-ing the four places gives both the group
                // and the error mark in one value.
                place[j][c] = v < 0 ? 0x01000000u : uint32_t(v) << (6 * (3 - j));
            }
    }
};

template <int G>
constexpr Alphabet kAlphabet{G == 1 ? "0123456789ABCDEF"
                                    : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"};

constexpr ShiftedDecode kBase64Decode{kAlphabet<3>};

// Two base-64 symbols for each 12-bit half of a group.
struct PairEncode
{
    char pairs[4096][2]{};

    explicit constexpr PairEncode(const Alphabet& alphabet)
    {
        for (int v = 0; v < 4096; ++v)
        {
            pairs[v][0] = alphabet.symbols[v >> 6];
            pairs[v][1] = alphabet.symbols[v & 63];
        }
    }
};

constexpr PairEncode kBase64Pairs{kAlphabet<3>};

} // namespace

template <int G, int S>
const int32_t BaseN<G, S>::sm_encodedBlockSize = G * 8 / S;

template <int G, int S>
std::back_insert_iterator<std::string> BaseN<G, S>::encodeUnit(std::back_insert_iterator<std::string> out,
                                                               const Unit& unit)
{
    constexpr int b = G * 8 / S;
    // A single byte 0x41 in base-64 has 8 bits: n is 2, fill is 4 and value becomes 0x410, whose
    // 6-bit pieces are 16 and 16. That writes QQ, and two padding signs complete the group.
    const int n = (unit.bits + b - 1) / b;
    const int fill = (b - unit.bits % b) % b;
    const uint64_t value = unit.value << fill;
    for (int j = 1; j <= n; ++j)
        *out++ = kAlphabet<G>.symbols[(value >> (unit.bits + fill - j * b)) & ((1u << b) - 1)];
    for (int j = n; j < S; ++j)
        *out++ = kPadding;
    return out;
}

template <int G, int S>
std::string BaseN<G, S>::encode(const std::string& bytes)
{
    constexpr int b = G * 8 / S;
    const size_t whole = bytes.size() / G;
    // Rounds up to whole groups: 5 bytes give 8 symbols in base-64.
    std::string text((bytes.size() + G - 1) / G * S, '\0');
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = text.data();
    const char* symbols = kAlphabet<G>.symbols;
    // Whole groups straight into the sized text; the last, short group
    // takes the general path with its padding.
    for (size_t i = 0; i < whole; ++i, in += G, out += S)
    {
        if constexpr (G == 3)
        {
            const uint32_t value = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
            std::memcpy(out, kBase64Pairs.pairs[value >> 12], 2);
            std::memcpy(out + 2, kBase64Pairs.pairs[value & 4095], 2);
            continue;
        }
        uint32_t value = 0;
        for (int k = 0; k < G; ++k)
            value = value << 8 | in[k];
        for (int j = 0; j < S; ++j)
            out[j] = symbols[(value >> (b * (S - 1 - j))) & ((1u << b) - 1)];
    }
    const size_t rest = bytes.size() - whole * G;
    if (rest != 0)
    {
        // Cuts off the space reserved for the short group, since the unit encoder appends.
        text.resize(whole * S);
        Unit unit;
        for (size_t k = 0; k < rest; ++k)
        {
            unit.value = unit.value << 8 | in[k];
            unit.bits += 8;
        }
        encodeUnit(std::back_inserter(text), unit);
    }
    return text;
}

template <int G, int S>
typename BaseN<G, S>::Unit BaseN<G, S>::getEncodedUnit(std::string::const_iterator& pos,
                                                       std::string::const_iterator end)
{
    constexpr int b = G * 8 / S;
    Unit unit;
    // Skipped white space does not count as a symbol. A padding sign is consumed and ends the
    // unit, so a unit may come back with fewer bits or with none, as it does for the second of two
    // padding signs.
    for (int symbols = 0; pos != end && symbols < S;)
    {
        const unsigned char c = static_cast<unsigned char>(*pos++);
        if (c == '\n' || c == '\r' || c == ' ')
            continue;
        if (c == kPadding)
            break;
        const int32_t v = kAlphabet<G>.decode[c];
        if (v < 0)
            throwError("BaseN::decode: Bad character in input: {0}", double(c));
        unit.value = unit.value << b | uint64_t(v);
        unit.bits += b;
        ++symbols;
    }
    return unit;
}

template <int G, int S>
std::string BaseN<G, S>::decode(const std::string& text)
{
    constexpr int b = G * 8 / S;
    // S symbols make G bytes, and the extra G leaves room for a partial group at the end.
    std::string bytes(text.size() / S * G + G, '\0');
    char* out = bytes.data();
    const auto& table = kAlphabet<G>.decode;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size)
    {
        // A group of plain symbols decodes directly; spaces, padding and
        // foreign characters take the general path one group at a time.
        if constexpr (G == 3)
        {
            const auto& place = kBase64Decode.place;
            while (size - i >= 4)
            {
                const uint32_t value =
                    place[0][data[i]] | place[1][data[i + 1]] | place[2][data[i + 2]] | place[3][data[i + 3]];
                if (value >= 0x01000000u)
                    break;
                out[0] = char(value >> 16);
                out[1] = char(value >> 8);
                out[2] = char(value);
                out += 3;
                i += 4;
            }
            if (i == size)
                break;
        }
        else if (size - i >= size_t(S))
        {
            uint32_t value = 0;
            int32_t bad = 0;
            for (int j = 0; j < S; ++j)
            {
                const int32_t v = table[data[i + j]];
                // -1 has the sign bit set, so a single foreign symbol keeps bad negative, and the
                // value built from it is then dropped.
                bad |= v;
                value = value << b | uint32_t(v);
            }
            if (bad >= 0)
            {
                for (int k = 0; k < G; ++k)
                    *out++ = char(value >> (8 * (G - 1 - k)));
                i += S;
                continue;
            }
        }
        auto pos = text.cbegin() + std::ptrdiff_t(i);
        // Takes at least one character, so the outer loop advances even when the unit is empty.
        const Unit unit = getEncodedUnit(pos, text.cend());
        i = size_t(pos - text.cbegin());
        const size_t before = size_t(out - bytes.data());
        if (before + G > bytes.size())
        {
            // Growing may move the buffer, so out is recomputed from its offset.
            bytes.resize(before + G);
            out = bytes.data() + before;
        }
        // Bits short of a whole byte are dropped: two base-64 symbols hold 12 bits and give one
        // byte.
        for (int k = 1; k * 8 <= unit.bits; ++k)
            *out++ = char(unit.value >> (unit.bits - 8 * k));
    }
    bytes.resize(size_t(out - bytes.data()));
    return bytes;
}

// The member bodies are in this source file, so another group size needs its own instantiation
// here before it can be linked.
template class BaseN<1, 2>;
template class BaseN<3, 4>;

} // namespace util
