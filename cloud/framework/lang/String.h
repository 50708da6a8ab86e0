#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace lang
{

// Code units of UTF-16 text in machine order.
using String16 = std::basic_string<unsigned short>;

std::string toString(int value);
std::string toString(long value);
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);

// Splits at every occurrence of a non-empty separator; "a,,b" gives "a", ""
// and "b", and "a," gives "a" and "".
std::vector<std::string> split(const std::string& text, const std::string& separator);

// printf into `target`, resized to the result; returns its length, or a
// negative value on a formatting error (the target is then empty).
int stringPrintf(std::string& target, const char* format, ...) __attribute__((format(printf, 2, 3)));
int stringVPrintf(std::string& target, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

// Invalid or truncated UTF-8 sequences are dropped one byte at a time.
String16 utf8ToUtf16(const std::string& text);

} // namespace lang
