/*
 * Holds one string for the whole process, empty until set; readers get a copy.
 */
#include "platform/views/Pasteboard.h"

namespace platform
{

namespace
{

std::string& pasteboard()
{
    static std::string text;
    return text;
}

} // namespace

void SetPasteboardText(const std::string& text)
{
    pasteboard() = text;
}

std::string PasteboardText()
{
    return pasteboard();
}

} // namespace platform
