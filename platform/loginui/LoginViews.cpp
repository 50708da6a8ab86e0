/*
 * Keeps the shown screen, its field marks and the history as plain state, and lists live drivers
 * so that current() finds the newest. Showing or hiding a screen drops the marks, so showError
 * must come after showView.
 */
#include "platform/loginui/LoginViews.h"

#include <algorithm>

namespace platform::loginui
{

namespace
{

// Drivers alive, newest last; touched on the main thread only.
std::vector<LoginViewDriver*>& liveDrivers()
{
    static std::vector<LoginViewDriver*> drivers;
    return drivers;
}

} // namespace

bool hasScreen(int view)
{
    return view == 0 || view == 2 || view == 3 || (view >= 5 && view <= 14);
}

LoginViewDriver::LoginViewDriver()
{
    liveDrivers().push_back(this);
}

LoginViewDriver::~LoginViewDriver()
{
    auto& drivers = liveDrivers();
    drivers.erase(std::remove(drivers.begin(), drivers.end(), this), drivers.end());
}

LoginViewDriver* LoginViewDriver::current()
{
    auto& drivers = liveDrivers();
    return drivers.empty() ? nullptr : drivers.back();
}

void LoginViewDriver::showView(int view)
{
    m_marks.clear();
    m_shown = hasScreen(view) ? view : NoView;
    // Numbers without a screen are recorded too: showView(4) leaves NoView shown but adds 4 to the
    // history.
    m_history.push_back(view);
}

void LoginViewDriver::hideView()
{
    m_marks.clear();
    m_shown = NoView;
}

void LoginViewDriver::showError(int field, int reason)
{
    m_marks.push_back({field, reason});
}

} // namespace platform::loginui
