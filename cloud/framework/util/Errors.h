#pragma once

#include "cloud/framework/lang/Exception.h"

namespace util
{

// Throws lang::Exception with a "{0}"/"{1}" message template.
template <class... Args>
[[noreturn]] void throwError(const char* format, const Args&... args)
{
    throw lang::Exception(lang::Format(format, lang::Format::Arg(args)...));
}

} // namespace util
