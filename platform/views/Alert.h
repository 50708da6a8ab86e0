#pragma once

// System alerts: a title, a message and a row of buttons, answered with the
// index of the pressed button. A scripted responder answers when one is set
// (headless runs, tests); otherwise a desktop with a display shows an SDL
// message box; with neither the alert stays unanswered, as an alert nobody
// looks at does.

#include <functional>
#include <string>
#include <vector>

namespace platform
{

struct AlertRequest
{
    std::string title;
    std::string message;
    std::vector<std::string> buttons; // labels in display order
};

// Called once with the pressed button's index.
using AlertAnswer = std::function<void(int buttonIndex)>;
// Chooses the button to press; a negative index leaves the alert open.
using AlertResponder = std::function<int(const AlertRequest&)>;

// An empty responder removes it. Set it while no alert is being shown.
void SetAlertResponder(AlertResponder responder);

// Presents the alert and calls `answer` on the calling thread when a button
// is pressed. Call it on the main thread, or on a thread of its own that
// may wait for the player (the box blocks it until answered).
void ShowAlert(const AlertRequest& request, const AlertAnswer& answer);

// Closes the message boxes other threads show now, as if closed without a
// button (their ShowAlert returns unanswered), and returns once those
// threads have left ShowAlert. A process that ends must not wait for a
// player who may never answer.
void CloseShownAlerts();

// The thread an alert is shown on, to close that one alone: a thread that
// asks the player about something which may go away meanwhile.
using AlertThread = long;
AlertThread CurrentAlertThread();
// Closes the message box that thread shows now, if any, as above.
void CloseAlertShownBy(AlertThread thread);

} // namespace platform
