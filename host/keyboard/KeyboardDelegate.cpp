/*
 * Keeps the on-screen keyboard's state for scripts: its text, frame, and whether it is active,
 * done or cancelled. The Keyboard functions at the end forward to a single KeyboardDelegate
 * created on first need. Show records the request and ShowUI, usually queued, starts the front
 * end's text input; from then on HandleTextInput edits the text and passes on keyboard frames,
 * which PositionInput uses to place the input view. The wish to hide that view lives outside the
 * delegate and is merged in by UpdateInputHidden.
 */
#include "host/keyboard/KeyboardDelegate.h"

#include "engine/base/Log.h"
#include "host/device/DeviceInfo.h"
#include "platform/uikit/Application.h"

#include <algorithm>

namespace Orvex
{
namespace
{
KeyboardDelegate* g_Keyboard = nullptr;
// Scripts may set these before any keyboard exists.
bool g_HideInputWish = false;
bool g_HideInputChanged = false;

constexpr float kToolbarHeight = 48;
// Room the Done and Cancel items take beside the one-line field.
constexpr float kToolbarItemsWidth = 154;
constexpr int kReturnKeyDone = 9;
// No status bar covers a desktop window or a headless surface.
constexpr float kStatusBarHeight = 0;

// Removes one whole UTF-8 code point. For "a" followed by E2 82 AC, the index steps from 3 back to
// 1 and the erase leaves "a".
void RemoveLastCharacter(std::string& text)
{
    if (text.empty())
        return;
    std::size_t at = text.size() - 1;
    // Back over UTF-8 continuation bytes to the character's first byte.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
}

// The smallest rectangle covering both, including any gap between them.
KeyboardRect Union(const KeyboardRect& a, const KeyboardRect& b)
{
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}
} // namespace

KeyboardDelegate::KeyboardDelegate()
{
    m_TextFieldWidth = 0;
    // The field toolbar's touches belong to the keyboard, not to the engine.
    ExcludeViewFromTouches(&m_FieldToolbarView, 0);
}

KeyboardDelegate::~KeyboardDelegate()
{
    // The exclusion set holds this member's address, which would dangle once the delegate is gone.
    RemoveTouchExclusion(&m_FieldToolbarView);
}

void KeyboardDelegate::Initialize()
{
    if (g_Keyboard != nullptr)
    {
        // The existing keyboard is kept, so references handed out by Instance stay valid.
        ErrorString("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    g_Keyboard = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (g_Keyboard == nullptr)
        Initialize();
    return *g_Keyboard;
}

bool KeyboardDelegate::Exists()
{
    return g_Keyboard != nullptr;
}

void KeyboardDelegate::Destroy()
{
    delete g_Keyboard;
    g_Keyboard = nullptr;
}

void KeyboardDelegate::StartReorientation()
{
    // While this is set, UpdateInputHidden leaves the input view's visibility as it is.
    if (g_Keyboard != nullptr && g_Keyboard->m_Active)
        g_Keyboard->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    if (g_Keyboard == nullptr || !g_Keyboard->m_Active)
        return;
    g_Keyboard->m_Rotating = false;
    // Resigning and regaining the input lays the keyboard out for the new orientation.
    if (platform::uikit::FrontEnd* frontEnd = g_Keyboard->m_FrontEnd)
    {
        frontEnd->StopTextInput();
        frontEnd->StartTextInput();
    }
}

void KeyboardDelegate::Show(const KeyboardShowParams& params)
{
    // Hide marks the keyboard done, so this must come before the flags are cleared below;
    // otherwise the new keyboard would start out done and inactive.
    if (m_Active)
        Hide();
    // Kept apart from the edited text so that GetText can return it after a cancel.
    m_InitialText = params.text != nullptr ? params.text : "";
    m_Multiline = params.multiline;
    m_KeyboardType = params.keyboardType;
    if (m_Multiline)
        m_TextViewText = m_InitialText;
    else
    {
        m_TextFieldText = m_InitialText;
        m_Placeholder = params.placeholder != nullptr ? params.placeholder : "";
    }
    // Depends on m_KeyboardType, so it follows the assignment above.
    ShouldHideInput(g_HideInputWish);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    // After the script call that opened the keyboard has returned.
    if (platform::uikit::Application* application = platform::uikit::Application::Shared())
        application->PerformSoon([] { KeyboardDelegate::Instance().ShowUI(); });
    else
        ShowUI();
}

void KeyboardDelegate::ShowUI()
{
    if (!m_Active)
        return; // hidden again before the queued call ran
    m_EditViewInMainView = true;
    m_FirstResponder = true;
    if (m_FrontEnd != nullptr)
        m_FrontEnd->StartTextInput();
}

void KeyboardDelegate::Hide()
{
    KeyboardWillHide();
    // Text input is stopped only if ShowUI had started it; a keyboard hidden before its queued
    // call ran has nothing to stop.
    if (m_FirstResponder && m_FrontEnd != nullptr)
        m_FrontEnd->StopTextInput();
    m_FirstResponder = false;
    m_EditViewInMainView = false;
    // Also set on a cancel, so a script needs WasCanceled to tell the two endings apart.
    m_Done = true;
}

void KeyboardDelegate::TextInputCancel()
{
    m_Canceled = true;
    Hide();
}

void KeyboardDelegate::ShouldHideInput(bool wish)
{
    // The pads have no return key: their input always shows.
    const int t = m_KeyboardType;
    m_InputHidden = wish && (t == 0 || t == 1 || t == 2 || t == 3 || t == 7);
}

void KeyboardDelegate::UpdateInputHidden()
{
    if (g_HideInputChanged)
    {
        // Worked out again from the wish and the keyboard type, since a type that needs its input
        // shown overrides the wish.
        ShouldHideInput(g_HideInputWish);
        g_HideInputChanged = false;
    }
    m_ReturnKeyType = m_InputHidden ? kReturnKeyDone : 0;
    if (m_Rotating)
        return;
    m_EditViewHidden = m_InputHidden;
}

void KeyboardDelegate::PositionInput(const KeyboardRect& keyboard, float x, float y)
{
    if (m_Multiline)
    {
        const float height = GetDeviceDPI() > 300 ? 75.0f : 100.0f;
        // The input view sits directly on top of the keyboard: its bottom edge is y, the
        // keyboard's top.
        m_TextViewFrame = {0, y - height, keyboard.width, height};
    }
    else
    {
        m_FieldToolbarFrame = {0, y - kToolbarHeight - kStatusBarHeight, keyboard.width, kToolbarHeight};
        // Assigned in place, so the address registered in the constructor keeps standing for the
        // toolbar. With a keyboard 400 wide, the field below gets 400 - 154 = 246.
        m_FieldToolbarView = {m_FieldToolbarFrame.width, m_FieldToolbarFrame.height, m_FieldToolbarFrame.x,
                              m_FieldToolbarFrame.y, false};
        m_TextFieldWidth = keyboard.width - kToolbarItemsWidth;
    }
    m_Area = {x, y, keyboard.width, keyboard.height};
    UpdateInputHidden();
}

KeyboardRect KeyboardDelegate::QueryArea() const
{
    // With a visible one-line field, a keyboard at y 500 and 300 high has its toolbar at 452, so
    // the area is 348 high starting at 452.
    if (m_EditViewHidden)
        return m_Area;
    return Union(m_Area, EditViewFrame());
}

std::string KeyboardDelegate::GetText() const
{
    // After a cancel the edits are still stored but not reported, until the next Show clears the
    // flag.
    return m_Canceled ? m_InitialText : InputText();
}

void KeyboardDelegate::SetText(const std::string& text)
{
    InputText() = text;
}

void KeyboardDelegate::KeyboardDidShow(const KeyboardRect& frame)
{
    // A frame that arrives after Hide must not make the keyboard active again.
    if (!m_FirstResponder)
        return;
    PositionInput(frame, frame.x, frame.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const KeyboardRect& frame)
{
    m_Active = true;
    // A frame whose top is at or below the bottom of the main view shows nothing. m_FirstResponder
    // stays set, so typed text is still taken.
    if (frame.y >= MainViewHeight())
    {
        // Off screen (a hardware keyboard took over): no input view, not active.
        m_Active = false;
        m_EditViewHidden = true;
        return;
    }
    PositionInput(frame, frame.x, frame.y);
}

void KeyboardDelegate::KeyboardWillHide()
{
    // The empty area also tells HandleTextInput that the next frame is a new appearance. Neither
    // m_Done nor m_FirstResponder changes here, so the platform hiding the keyboard does not by
    // itself end the input.
    m_Area = {};
    m_EditViewHidden = true;
    m_Active = false;
}

void KeyboardDelegate::HandleTextInput(const platform::uikit::TextInputEvent& event)
{
    using platform::uikit::TextInputEvent;
    // Drops events that arrive before ShowUI has run or after Hide, so they cannot alter the text.
    if (!m_FirstResponder)
        return;
    switch (event.kind)
    {
    case TextInputEvent::kText:
        InputText() += event.text;
        break;
    case TextInputEvent::kBackspace:
        RemoveLastCharacter(InputText());
        break;
    case TextInputEvent::kReturn:
        if (m_Multiline)
            InputText() += '\n';
        else
            TextFieldShouldReturn();
        break;
    case TextInputEvent::kDone:
        TextInputDone();
        break;
    case TextInputEvent::kCancel:
        TextInputCancel();
        break;
    case TextInputEvent::kKeyboardFrame:
    {
        const KeyboardRect frame{event.x, event.y, event.width, event.height};
        // An empty area means no frame has been placed since the last hide.
        if (m_Area == KeyboardRect{})
            KeyboardDidShow(frame);
        else
            KeyboardDidChangeFrame(frame);
        break;
    }
    case TextInputEvent::kKeyboardHidden:
        KeyboardWillHide();
        break;
    }
}

void KeyboardShow(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder)
{
    KeyboardShowParams params;
    params.text = text;
    params.placeholder = placeholder;
    // A type outside 0 to 7 falls back to 0.
    params.keyboardType = keyboardType >= 0 && keyboardType <= 7 ? keyboardType : 0;
    params.autocorrectionType = autocorrection ? 0 : 1;
    params.keyboardAppearance = alert ? 1 : 0;
    params.multiline = multiline;
    params.secure = secure;
    KeyboardDelegate::Instance().Show(params);
}

void KeyboardHide()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Instance().Hide();
}

void KeyboardSetText(const char* text)
{
    // Unlike the getters, this creates the delegate if there is none.
    KeyboardDelegate::Instance().SetText(text != nullptr ? text : "");
}

std::string KeyboardGetText()
{
    return KeyboardDelegate::Exists() ? KeyboardDelegate::Instance().GetText() : std::string();
}

bool KeyboardIsActive()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsActive();
}

bool KeyboardIsDone()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsDone();
}

bool KeyboardWasCanceled()
{
    return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().WasCanceled();
}

void KeyboardSetInputHidden(bool hidden)
{
    g_HideInputWish = hidden;
    // With no active keyboard the flag stays set until the next UpdateInputHidden; Show reads the
    // wish directly.
    g_HideInputChanged = true;
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsActive())
        KeyboardDelegate::Instance().UpdateInputHidden();
}

bool KeyboardGetInputHidden()
{
    // The wish, not the outcome: it can be true while the keyboard type still forces the input to
    // show.
    return g_HideInputWish;
}

} // namespace Orvex
