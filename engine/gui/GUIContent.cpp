/*
 * Hands out one function-local static record, built on the first call.
 */
#include "engine/gui/GUIContent.h"

namespace Orvex
{
NativeGUIContent& GetTempNativeContent()
{
    static NativeGUIContent content;
    return content;
}

} // namespace Orvex
