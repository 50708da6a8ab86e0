#pragma once

// The device side of the login screens, without drawing: it builds the
// screen the controller asks for, keeps what the player typed between
// screens, finds empty fields before anything is sent, asks the controller
// to check an e-mail address or password two seconds (of pumped cloud time)
// after the last keystroke, and shows field errors as an icon while typing
// or in full (popup and red box) after a press of the form's button. The
// flow itself stays in the controller, which hears every action through
// its listener operations.
//
// The view driver below shows which screen is up and which fields the
// controller marked; a scripted player acts through the operations under
// "player" and reads the state under "screen".

#include "platform/loginui/LoginViews.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tmv::loginui
{

// The error state of one text field.
struct FieldError
{
    bool icon = false;  // the small error button beside the field
    bool popup = false; // the error popup opened
    bool box = false;   // the box drawn in error
    std::string text;
};

enum class Picker
{
    Day,
    Month,
    Year
};

class ScreenCoordinator
{
public:
    explicit ScreenCoordinator(platform::loginui::LoginViewDriver& driver);
    ~ScreenCoordinator();
    ScreenCoordinator(const ScreenCoordinator&) = delete;
    ScreenCoordinator& operator=(const ScreenCoordinator&) = delete;

    void setListener(platform::loginui::ViewEventListener* listener) { m_listener = listener; }

    // The most recently made coordinator that shows a screen, or null.
    static ScreenCoordinator* onScreen();

    // The provider's requests.
    void showView(int view);
    void hideView();
    void showError(int field, int reason);

    // Player.
    void typeEmail(const std::string& text);
    void typePassword(const std::string& text);
    void pressSignIn();
    void pressRegister();
    void pressRequestNewPassword();
    void pressContinue();
    void chooseGender(bool female);
    void pressTopLeft();
    void pressTopRight();
    void pressBottomRight();
    void tapRegisterLink();
    void tapForgotPasswordLink();
    // A tap on a date box opens its picker (closing the others) or, when
    // it is open, closes it and writes the chosen entry into the box.
    void tapDateBox(Picker picker);
    // Turning an open picker's wheel; a hidden picker ignores it.
    void turnPicker(Picker picker, int row);
    // A tap anywhere else on the first registration page: closes the pickers.
    void tapBackground();

    // Screen.
    int shownView() const { return m_shown; }
    const std::string& emailField() const { return m_email; }
    const std::string& passwordField() const { return m_password; }
    const FieldError& emailError() const { return m_emailError; }
    const FieldError& passwordError() const { return m_passwordError; }
    bool passwordTooltipVisible() const { return m_passwordTooltip; }
    bool femaleSelected() const { return m_female; }
    const std::string& dateBox(Picker picker) const { return m_boxes.at(picker); }
    bool dateBoxInError(Picker picker) const { return m_boxError.at(picker); }
    bool pickerOpen(Picker picker) const { return m_open.at(picker); }
    int pickerRow(Picker picker) const { return m_row.at(picker); }
    std::vector<std::string> pickerEntries(Picker picker) const;
    // The texts of the screen shown, by element name ("mainLabel", ...).
    const std::map<std::string, std::string>& texts() const { return m_texts; }
    // The images of the screen shown that differ from the layout file's.
    const std::map<std::string, std::string>& images() const { return m_images; }

    // Forgets the typed password (the flow has ended).
    void forgetPassword();

private:
    void build(int view);
    void buildMessageScreen(int view);
    void buildInfoPage(int view);
    void clearEmailErrors();
    void clearPasswordErrors();
    void setEmailError(const std::string& text, bool full);
    void setPasswordError(const std::string& text, bool full);
    void rememberDate();
    void startTimer(bool email);
    void cancelTimer(bool email);
    void fire(bool email);
    void listen(void (*call)(platform::loginui::ViewEventListener&, ScreenCoordinator&));

    platform::loginui::LoginViewDriver& m_driver;
    platform::loginui::ViewEventListener* m_listener = nullptr; // not owned
    int m_shown = platform::loginui::LoginViewDriver::NoView;

    // Remembered between screens.
    std::string m_viewAddress;
    std::string m_viewPassword;
    std::string m_forgotPasswordAddress;
    bool m_signInPressed = false;
    bool m_forgotPasswordPressed = false;
    bool m_registerPressed = false;
    bool m_isEmailError = false;
    bool m_isPasswordError = false;
    bool m_female = false;
    int m_selectedDay = 0;
    int m_selectedMonth = 0;
    int m_selectedYear = 0;
    std::string m_errorText;

    // The screen shown.
    std::string m_email;
    std::string m_password;
    FieldError m_emailError;
    FieldError m_passwordError;
    bool m_passwordTooltip = true;
    std::map<Picker, std::string> m_boxes;
    std::map<Picker, bool> m_boxError;
    std::map<Picker, bool> m_open;
    std::map<Picker, int> m_row;
    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::string> m_images;

    // Pending delayed checks: a check runs only while its number is current.
    unsigned m_emailTimer = 0;
    unsigned m_passwordTimer = 0;
    bool m_emailTimerPending = false;
    bool m_passwordTimerPending = false;
    std::shared_ptr<ScreenCoordinator*> m_alive;
};

} // namespace tmv::loginui
