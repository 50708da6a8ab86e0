#pragma once

// The text, tooltip and image of a control as native code sees a managed
// GUIContent. One temporary record takes every conversion and is valid until
// the next one, so no call may keep it: its strings borrow the managed
// strings' characters. A copy of the record owns its strings.

#include "engine/text/UTF16String.h"

#include <string>

namespace Orvex
{
struct NativeGUIContent
{
    UTF16String text;
    UTF16String tooltip;
    int image = 0; // texture instance ID, 0 = none
};

// Inline: every control's content is converted into it, in every pass.
inline NativeGUIContent g_TempNativeContent;
inline NativeGUIContent& GetTempNativeContent()
{
    return g_TempNativeContent;
}

inline std::u16string ToU16String(const UTF16String& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), std::size_t(text.length()));
}

} // namespace Orvex
