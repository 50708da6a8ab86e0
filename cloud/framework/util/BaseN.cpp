#include "cloud/framework/util/BaseN.h"

#include "cloud/framework/util/Errors.h"

#include <array>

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
        for (int i = 0; s[i]; ++i)
            decode[static_cast<unsigned char>(s[i])] = i;
    }
};

template <int G>
constexpr Alphabet kAlphabet{G == 1 ? "0123456789ABCDEF"
                                    : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"};

} // namespace

template <int G, int S>
const int32_t BaseN<G, S>::sm_encodedBlockSize = G * 8 / S;

template <int G, int S>
std::back_insert_iterator<std::string> BaseN<G, S>::encodeUnit(std::back_insert_iterator<std::string> out,
                                                               const Unit& unit)
{
    constexpr int b = G * 8 / S;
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
    std::string text;
    text.reserve((bytes.size() + G - 1) / G * S);
    auto out = std::back_inserter(text);
    for (size_t i = 0; i < bytes.size(); i += G)
    {
        Unit unit;
        for (size_t k = i; k < bytes.size() && k < i + G; ++k)
        {
            unit.value = unit.value << 8 | static_cast<unsigned char>(bytes[k]);
            unit.bits += 8;
        }
        out = encodeUnit(out, unit);
    }
    return text;
}

template <int G, int S>
typename BaseN<G, S>::Unit BaseN<G, S>::getEncodedUnit(std::string::const_iterator& pos,
                                                       std::string::const_iterator end)
{
    constexpr int b = G * 8 / S;
    Unit unit;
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
    std::string bytes;
    bytes.reserve(text.size() * G / S);
    for (auto pos = text.cbegin(); pos != text.cend();)
    {
        const Unit unit = getEncodedUnit(pos, text.cend());
        for (int k = 1; k * 8 <= unit.bits; ++k)
            bytes.push_back(char(unit.value >> (unit.bits - 8 * k)));
    }
    return bytes;
}

template class BaseN<1, 2>;
template class BaseN<3, 4>;

} // namespace util
