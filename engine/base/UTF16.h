#pragma once

// UTF-8 to UTF-16 conversion.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
enum UTFConversionResult
{
    kConversionOK = 0,
    kSourceExhausted = 1, // the source ends inside a character
    kTargetExhausted = 2,
    kSourceIllegal = 3,
};

// Advances both cursors past what was converted; on a full target or an
// ill-formed sequence the source cursor stays at the start of that character.
// `lenient` turns surrogate and out-of-range values into U+FFFD.
int ConvertUTF8ToUTF16(const uint8_t*& source, const uint8_t* sourceEnd, uint16_t*& target, uint16_t* targetEnd,
                       bool lenient);
// `target` has room for `length` units. False with count 0 on ill-formed input;
// a character cut off at the end is dropped.
bool UTF8ToUTF16(const char* bytes, size_t length, uint16_t* target, size_t& count);
bool StringToUTF16(const std::string& text, std::vector<uint16_t>& out);

} // namespace Orvex
