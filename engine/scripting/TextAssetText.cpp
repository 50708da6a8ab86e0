/*
 * Returns valid or forced text unchanged and otherwise filters it byte by byte.
 */
#include "engine/scripting/TextAssetText.h"

#include "engine/scripting/ScriptingTypes.h"

#include <algorithm>

namespace Orvex
{
std::string TextAssetStoredText(const std::string& text, bool force)
{
    if (force || IsValidUTF8(text.data(), text.size()))
        return text;
    std::string kept;
    kept.reserve(text.size());
    // The bytes 41 C3 42 become 41 42; byte 127 is dropped too.
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return static_cast<unsigned char>(c) <= 126; });
    return kept;
}

} // namespace Orvex
