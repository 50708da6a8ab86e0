// Parses arbitrary bytes as a scripted input file.

#include "platform/uikit/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<platform::uikit::ScriptedInput> entries;
    std::string error;
    // The explicit length keeps embedded NUL bytes in the text. Entries and error are discarded,
    // so any parse result is accepted.
    platform::uikit::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), entries, error);
    return 0;
}
