#pragma once

#include <string>

// The general pasteboard: the text last copied by the application. Kept in
// the process; main thread only.
namespace platform
{

void SetPasteboardText(const std::string& text);
std::string PasteboardText();

} // namespace platform
