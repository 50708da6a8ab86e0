#pragma once

// Text and number helpers shared by the engine. Texts are byte strings;
// every case rule is ASCII only.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
bool BeginsWith(const char* text, const char* prefix);
bool BeginsWith(const std::string& text, const char* prefix);
bool EndsWith(const std::string& text, const char* suffix);
// Compares after lowering 'A'-'Z'; the difference of the first differing
// bytes (as signed chars), 0 when equal.
int StrICmp(const char* a, const char* b);
int CompareCStrings(const char* a, const char* b);
std::string ToLower(const std::string& text);
std::string ConcatCStrings(const char* a, const char* b);
std::string AppendCString(const std::string& text, const char* c);

int StringToInt(const char* text);
std::string IntToString(int value);
// Optional sign, digits, optional '.' and digits; no exponent. `consumed`
// receives the number of bytes read when given.
float StringToFloat(const char* text, int* consumed = nullptr);

// printf into a text. The result is never cut: formats longer than the
// stack buffer are formatted again into a buffer of the right size.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// The pieces between separators; empty pieces are skipped.
std::vector<std::string> SplitString(const char* text, size_t length, char separator);
std::vector<std::string> SplitString(const std::string& text, char separator);

// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

// Two hexadecimal digits per byte, high nibble first, either case. False
// (and `out` left partly written) when the text is shorter than 2 x count
// characters or holds a character that is not a hexadecimal digit.
bool HexToBytes(const char* hex, size_t byteCount, void* out);
// Two lowercase digits per byte; no terminator is written.
void BytesToHex(const void* bytes, size_t count, char* out);
std::string BytesToHexString(const void* bytes, size_t count);

// Packs "major[.minor[.revision]][type[number]]" into eight 4-bit fields so
// that versions compare as unsigned numbers: "5.0" -> 0x05008000,
// "1.2.3f4" -> 0x01238004. Type codes: d 2, a 4, b 6, f/r 8, p 10.
uint32_t ParseVersionNumber(const char* version);

} // namespace Orvex
