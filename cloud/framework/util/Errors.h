#pragma once

namespace util {

// Throws the framework's exception with a "{0}"/"{1}" message template.
[[noreturn]] void throwError(const char* message);
[[noreturn]] void throwError(const char* format, double arg0);
[[noreturn]] void throwError(const char* format, double arg0, double arg1);

} // namespace util
