/*
 * Forwards each call of a script's keyboard object to the free Keyboard functions, which work on
 * one shared delegate. Only the options belong to the object, so text and state read through it
 * are those of the keyboard the delegate holds now.
 */
#include "host/keyboard/ScreenKeyboard.h"

#include "host/keyboard/KeyboardDelegate.h"

namespace Orvex
{
namespace
{
void Open(const ScreenKeyboardOptions& o, const char* text)
{
    KeyboardShow(o.keyboardType, o.autocorrection, o.multiline, o.secure, o.alert, text, o.placeholder.c_str());
}
} // namespace

ScreenKeyboard::ScreenKeyboard(const std::string& text, ScreenKeyboardOptions options) : m_Options(std::move(options))
{
    // Reads m_Options, not the options parameter, whose strings were moved away in the initializer
    // list.
    Open(m_Options, text.c_str());
}

void ScreenKeyboard::SetActive(bool active)
{
    if (active)
        Open(m_Options, nullptr);
    else
        KeyboardHide();
}

bool ScreenKeyboard::IsActive() const
{
    return KeyboardIsActive();
}

bool ScreenKeyboard::IsDone() const
{
    return KeyboardIsDone();
}

bool ScreenKeyboard::WasCanceled() const
{
    return KeyboardWasCanceled();
}

std::string ScreenKeyboard::GetText() const
{
    return KeyboardGetText();
}

void ScreenKeyboard::SetText(const std::string& text)
{
    KeyboardSetText(text.c_str());
}

void ScreenKeyboard::SetInputHidden(bool hidden)
{
    KeyboardSetInputHidden(hidden);
}

} // namespace Orvex
