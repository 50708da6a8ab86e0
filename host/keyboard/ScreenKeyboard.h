#pragma once

// One keyboard a script opened (TouchScreenKeyboard): its options, kept so
// that setting it active again re-opens the keyboard the same way with empty
// text. It opens the keyboard when made.

#include <string>

namespace Orvex
{
struct ScreenKeyboardOptions
{
    int keyboardType = 0;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

class ScreenKeyboard
{
public:
    ScreenKeyboard(const std::string& text, ScreenKeyboardOptions options);

    // True re-opens the keyboard with the stored options and empty text; false hides it.
    void SetActive(bool active);
    bool IsActive() const;
    bool IsVisible() const { return IsActive(); }
    bool IsDone() const;
    bool WasCanceled() const;
    std::string GetText() const;
    void SetText(const std::string& text);
    static void SetInputHidden(bool hidden);
    const ScreenKeyboardOptions& Options() const { return m_Options; }

private:
    ScreenKeyboardOptions m_Options;
};

} // namespace Orvex
