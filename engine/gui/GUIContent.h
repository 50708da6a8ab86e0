#pragma once

// The text, tooltip and image of a control as native code sees a managed
// GUIContent. One temporary record takes every conversion and is valid until
// the next one, so no call may keep it.

#include <string>

namespace Orvex
{
struct NativeGUIContent
{
    std::u16string text;
    std::u16string tooltip;
    int image = 0; // texture instance ID, 0 = none
};

NativeGUIContent& GetTempNativeContent();

} // namespace Orvex
