#pragma once

#include <cstdint>
#include <iterator>
#include <string>

namespace util
{

// Bytes <-> text in groups: GroupBytes bytes become Symbols symbols.
// BaseN<1, 2> is upper-case hexadecimal, BaseN<3, 4> URL-safe base-64 with "=".
// Decoding skips line feeds, carriage returns and spaces, treats "=" as the
// end of a group and throws lang::Exception on any other foreign character.
template <int GroupBytes, int Symbols>
class BaseN
{
public:
    // Bits carried by one symbol.
    static const int32_t sm_encodedBlockSize;

    struct Unit
    {
        int32_t bits = 0;
        uint64_t value = 0; // right-aligned, first bit highest
    };

    static std::string encode(const std::string& bytes);
    static std::string decode(const std::string& text);

    static Unit getEncodedUnit(std::string::const_iterator& pos, std::string::const_iterator end);
    static std::back_insert_iterator<std::string> encodeUnit(std::back_insert_iterator<std::string> out,
                                                             const Unit& unit);
};

using Base16 = BaseN<1, 2>;
using Base64 = BaseN<3, 4>;

extern template class BaseN<1, 2>;
extern template class BaseN<3, 4>;

} // namespace util
