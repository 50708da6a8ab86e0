/*
 * Shows a native alert and passes the pressed button's index to a listener through a delegate.
 * show() gathers title, message and labels into a request, then presents it directly on the main
 * thread or posts the work as an event from any other. Button sets are described by two functions
 * that must agree: buttonLabels() fixes the order of the buttons, and resultCode() turns a
 * position in that order into a result.
 */
#include "cloud/framework/pf/AlertBox.h"

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/internal/AlertViewDelegate.h"
#include "cloud/framework/pf/internal/MainThread.h"
#include "platform/views/Alert.h"

#include <memory>

namespace pf
{

class AlertBox::AlertBoxImpl : public AlertBoxImplBase
{
public:
    void show(AlertBox* dialog, const std::string& title, const std::string& message, int buttons,
              AlertBoxListener* listener)
    {
        // Shared so that the request outlives this call when the presentation is posted. It holds
        // its own strings and labels, so a later setCustomButtons() does not change an alert
        // already requested.
        auto request = std::make_shared<platform::AlertRequest>();
        request->title = title;
        request->message = message;
        std::shared_ptr<internal::AlertViewDelegate> alertDelegate;
        if (listener)
        {
            // Created on the first show with a listener and reused afterwards, with its fields
            // rewritten each time.
            if (!delegate)
                delegate = std::make_shared<internal::AlertViewDelegate>();
            delegate->m_dialog = dialog;
            delegate->m_buttonType = buttons;
            delegate->m_listener = listener;
            alertDelegate = delegate;
        }
        request->buttons = AlertBox::buttonLabels(buttons, customButtons);
        // Captures shared pointers instead of the implementation object, so the request and the
        // delegate stay alive until the posted work and the button callback are done with them.
        auto present = [request, alertDelegate]
        {
            // The press arrives on a later pass of the main queue, as a
            // user's touch does.
            platform::ShowAlert(
                *request,
                [alertDelegate](int index)
                {
                    // Without a listener there is no delegate, and the press is dropped.
                    if (!alertDelegate)
                        return;
                    lang::event::post(
                        lang::event::EXECUTE,
                        std::function<void()>([alertDelegate, index] { alertDelegate->clickedButtonAtIndex(index); }));
                });
        };
        if (internal::isMainThread())
            present();
        else
            lang::event::post(lang::event::EXECUTE, std::function<void()>(present));
    }

    std::shared_ptr<internal::AlertViewDelegate> delegate;
};

AlertBox::AlertBox() : m_impl(new AlertBoxImpl)
{
}

AlertBox::~AlertBox() = default;

void AlertBox::show(const std::string& title, const std::string& message, int buttons, AlertBoxListener* listener)
{
    m_impl->show(this, title, message, buttons, listener);
}

void AlertBox::setCustomButtons(const std::vector<std::string>& labels)
{
    m_impl->customButtons = labels;
}

// The position of a label is the index that resultCode() expects, so a change of order here needs
// the same change there. An unknown set yields no labels.
std::vector<std::string> AlertBox::buttonLabels(int buttons, const std::vector<std::string>& custom)
{
    switch (buttons)
    {
    case BUTTONS_OK:
        return {"Ok"};
    case BUTTONS_OK_CANCEL:
        return {"Ok", "Cancel"};
    case BUTTONS_ABORT_RETRY_IGNORE:
        return {"Abort", "Retry", "Ignore"};
    case BUTTONS_YES_NO:
        return {"Yes", "No"};
    case BUTTONS_RETRY_CANCEL:
        return {"Retry", "Cancel"};
    case BUTTONS_CUSTOM:
        return custom;
    default:
        return {};
    }
}

// Two-button sets treat every index but 0 as the second button; with abort, retry and ignore,
// anything beyond 1 is ignore.
int AlertBox::resultCode(int buttons, int index)
{
    switch (buttons)
    {
    case BUTTONS_OK_CANCEL:
        return index == 0 ? RESULT_OK : RESULT_CANCEL;
    case BUTTONS_ABORT_RETRY_IGNORE:
        return index == 0 ? RESULT_ABORT : index == 1 ? RESULT_RETRY : RESULT_IGNORE;
    case BUTTONS_YES_NO:
        return index == 0 ? RESULT_YES : RESULT_NO;
    case BUTTONS_RETRY_CANCEL:
        return index == 0 ? RESULT_RETRY : RESULT_CANCEL;
    case BUTTONS_CUSTOM:
        // Custom buttons are numbered upwards from the first custom code, so the third one, index
        // 2, gives RESULT_CUSTOM_FIRST + 2.
        return RESULT_CUSTOM_FIRST + index;
    // Also serves BUTTONS_OK, whose single button can only mean OK.
    default:
        return RESULT_OK;
    }
}

} // namespace pf
