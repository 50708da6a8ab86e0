#pragma once

#include <string>

namespace util {

// UTF-16 code units of a UTF-8 text; undecodable lead bytes are skipped.
std::u16string utf8ToUtf16(const std::string& text);

} // namespace util
