#pragma once

// The on-screen keyboard behind the scripts' TouchScreenKeyboard: one
// delegate owns the input field (a one-line field on a toolbar above the
// keyboard, or a multi-line text view with a toolbar), tracks whether the
// keyboard is active, done or cancelled, and the area it covers in the main
// view. The platform's text input feeds it (SDL text input on the desktop,
// the scripted input headless). Main thread only.

#include "host/input/TouchInput.h"

#include <string>

namespace platform::uikit
{
class FrontEnd;
struct TextInputEvent;
} // namespace platform::uikit

namespace Orvex
{
struct KeyboardRect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const KeyboardRect&) const = default;
};

// The parameters of KeyboardDelegate::Show, in the platform's numbering.
struct KeyboardShowParams
{
    const char* text = nullptr; // null: empty
    const char* placeholder = "";
    int keyboardType =
        0; // 0..7: default, ASCII, numbers and punctuation, URL, number pad, phone pad, name phone pad, e-mail
    int autocorrectionType = 0; // 0 default, 1 no
    int keyboardAppearance = 0; // 0 default, 1 alert
    bool multiline = false;
    bool secure = false;
};

class KeyboardDelegate
{
public:
    // Creates the one delegate; a second call reports an error and keeps the first.
    static void Initialize();
    // The delegate, created on first use.
    static KeyboardDelegate& Instance();
    static bool Exists();
    // Drops the delegate (shutdown, tests).
    static void Destroy();
    static void StartReorientation();
    static void FinishReorientation();

    // Where text input starts and stops, and what the main view is.
    void SetFrontEnd(platform::uikit::FrontEnd* frontEnd) { m_FrontEnd = frontEnd; }
    void SetMainView(const TouchView* view) { m_MainView = view; }

    void Show(const KeyboardShowParams& params);
    // Adds the input to the main view and starts text input (queued on the run loop when one runs).
    void ShowUI();
    void Hide();
    void UpdateInputHidden();
    void ShouldHideInput(bool wish);
    void PositionInput(const KeyboardRect& keyboard, float x, float y);
    KeyboardRect QueryArea() const;
    std::string GetText() const;
    void SetText(const std::string& text);

    // Platform text input while the keyboard is up.
    void HandleTextInput(const platform::uikit::TextInputEvent& event);
    void TextFieldShouldReturn() { Hide(); }
    void TextInputDone() { Hide(); }
    void TextInputCancel();
    void KeyboardDidShow(const KeyboardRect& frame);
    void KeyboardDidChangeFrame(const KeyboardRect& frame);
    void KeyboardWillHide();

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool WasCanceled() const { return m_Canceled; }
    bool IsInputHidden() const { return m_InputHidden; }
    bool IsMultiline() const { return m_Multiline; }
    bool IsEditViewHidden() const { return m_EditViewHidden; }
    bool IsEditViewShown() const { return m_EditViewInMainView && !m_EditViewHidden; }
    // The edit view's frame in the main view (the field toolbar or the text view).
    KeyboardRect EditViewFrame() const { return m_Multiline ? m_TextViewFrame : m_FieldToolbarFrame; }
    float TextFieldWidth() const { return m_TextFieldWidth; }
    int ReturnKeyType() const { return m_ReturnKeyType; } // 9 Done while input is hidden, else 0
    const std::string& Placeholder() const { return m_Placeholder; }
    int KeyboardType() const { return m_KeyboardType; }
    // The field toolbar: its touches are not the engine's.
    const TouchView* FieldToolbarView() const { return &m_FieldToolbarView; }

private:
    KeyboardDelegate();
    ~KeyboardDelegate();
    std::string& InputText() { return m_Multiline ? m_TextViewText : m_TextFieldText; }
    const std::string& InputText() const { return m_Multiline ? m_TextViewText : m_TextFieldText; }
    float MainViewHeight() const { return m_MainView != nullptr ? m_MainView->height : 0.0f; }

    platform::uikit::FrontEnd* m_FrontEnd = nullptr;
    const TouchView* m_MainView = nullptr;
    std::string m_TextViewText;
    std::string m_TextFieldText;
    std::string m_Placeholder;
    std::string m_InitialText;
    KeyboardRect m_Area;
    KeyboardRect m_TextViewFrame;
    KeyboardRect m_FieldToolbarFrame;
    TouchView m_FieldToolbarView;
    float m_TextFieldWidth = 0;
    int m_ReturnKeyType = 0;
    int m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_Rotating = false;
    bool m_InputHidden = false;
    bool m_EditViewHidden = true;
    bool m_EditViewInMainView = false;
    bool m_FirstResponder = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
};

// The thin layer the scripting TouchScreenKeyboard calls. Engine keyboard
// types 0..7 map one to one; any other opens the default keyboard.
void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder);
void KeyboardHide();
void KeyboardSetText(const char* text);
std::string KeyboardGetText();
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
// May come before any keyboard exists: it takes effect at the next Show.
void KeyboardSetInputHidden(bool hidden);
bool KeyboardGetInputHidden();

} // namespace Orvex
