#pragma once

// Tag names and values of subshaders and passes ("Queue" = "Transparent")
// interned to IDs; texts that differ only in letter case share one ID.

#include <string>

namespace Orvex::Veltrace
{
int InternTag(const std::string& text);
// The text as first interned, or "<unknown tag>".
const char* GetTagText(int id);
// At engine shutdown.
void ClearTagRegistry();

} // namespace Orvex::Veltrace
