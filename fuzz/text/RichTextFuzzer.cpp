// Rich-text markup: any UTF-16 text is parsed into tag records; records stay
// in text order and the nesting check holds for what is kept.

#include "engine/text/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint16_t> text(size / 2);
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    const auto changes = Orvex::ParseRichText(text.data(), static_cast<int>(text.size()), 1.5f);
    for (std::size_t i = 1; i < changes.size(); ++i)
        if (changes[i].position < changes[i - 1].position)
            std::abort();
    if (!Orvex::ValidateRichTextNesting(changes))
        std::abort();
    return 0;
}
