#pragma once

// The text a text asset stores. Scripts read it as a managed string, so a
// text that is not valid UTF-8 is kept only as its bytes up to 126 unless
// the caller forces it in unchanged (the shader asset's source text).

#include <string>

namespace Orvex
{
std::string TextAssetStoredText(const std::string& text, bool force);

} // namespace Orvex
