#pragma once

// The account screens as the view layer offers them: a driver that shows one
// numbered screen at a time, hides them and marks input fields as wrong, and
// the listener through which the screens report what the player does.
//
// Headless (the only backing here), the screens are state that a scripted
// player reads and acts on: tests find the live driver with
// LoginViewDriver::current(), "type", tap and pick dates through it, and read
// which screen is shown and which fields are marked. The desktop shows no
// login screens.

#include <string>
#include <vector>

namespace platform::loginui
{

// What the screens report. Buttons: 0 top left, 1 top right (close),
// 2 bottom right (confirm), 3 register link, 6 forgot-password link.
class ViewEventListener
{
public:
    virtual void handleAction(int action) = 0;
    virtual void handleLogin(const std::string& email, const std::string& password) = 0;
    virtual void setBirthDay(int day, int month, int year) = 0;
    virtual void handleRegister(const std::string& email, const std::string& password, int day, int month, int year,
                                const std::string& gender) = 0;
    virtual void handleRequestNewPassword(const std::string& email) = 0;
    virtual void isPasswordMatchSpecification(const std::string& password) = 0;
    virtual void isEmailMatchSpecification(const std::string& email) = 0;
    virtual void close() = 0;

protected:
    ~ViewEventListener() = default;
};

struct FieldMark
{
    int field = 0;
    int reason = 0;
    bool operator==(const FieldMark& other) const { return field == other.field && reason == other.reason; }
};

class LoginViewDriver
{
public:
    static constexpr int NoView = -1;

    LoginViewDriver();
    ~LoginViewDriver();
    LoginViewDriver(const LoginViewDriver&) = delete;
    LoginViewDriver& operator=(const LoginViewDriver&) = delete;

    // The most recently made driver still alive, or null.
    static LoginViewDriver* current();

    void setListener(ViewEventListener* listener) { m_listener = listener; }
    ViewEventListener* listener() const { return m_listener; }

    // Shows the numbered screen in place of the current one; a number
    // without a screen leaves nothing shown. A new screen starts unmarked.
    void showView(int view);
    void hideView();
    void showError(int field, int reason);

    int shownView() const { return m_shown; }
    // Every screen number shown since the driver was made, in order.
    const std::vector<int>& history() const { return m_history; }
    // The marks made on the screen shown now.
    const std::vector<FieldMark>& marks() const { return m_marks; }
    void clearMarks() { m_marks.clear(); }

private:
    ViewEventListener* m_listener = nullptr; // not owned
    int m_shown = NoView;
    std::vector<int> m_history;
    std::vector<FieldMark> m_marks;
};

// True for the screen numbers that have a screen: 0, 2, 3 and 5 to 14.
bool hasScreen(int view);

} // namespace platform::loginui
