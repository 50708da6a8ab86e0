#pragma once

// A modal system alert with a title, a message and one of six button sets.
// The pressed button reaches the listener on the main thread as a result
// code that does not depend on the order of the set's buttons. show() may
// be called from any thread; the alert is presented on the main thread.

#include "cloud/framework/lang/Object.h"

#include <string>
#include <vector>

namespace pf
{

class AlertBox;

class AlertBoxListener : public lang::Object
{
public:
    virtual void buttonClicked(AlertBox* dialog, int result) = 0;
};

class AlertBoxImplBase : public lang::Object
{
public:
    std::vector<std::string> customButtons; // labels of BUTTONS_CUSTOM, in order
};

class AlertBox : public lang::Object
{
public:
    enum Buttons
    {
        BUTTONS_OK = 0,
        BUTTONS_OK_CANCEL = 1,
        BUTTONS_ABORT_RETRY_IGNORE = 2,
        BUTTONS_YES_NO = 3,
        BUTTONS_RETRY_CANCEL = 4,
        BUTTONS_CUSTOM = 5,
    };
    enum Result
    {
        RESULT_OK = 1,
        RESULT_CANCEL = 2,
        RESULT_ABORT = 3,
        RESULT_RETRY = 4,
        RESULT_IGNORE = 5,
        RESULT_YES = 6,
        RESULT_NO = 7,
        RESULT_CUSTOM_FIRST = 8,
    };

    class AlertBoxImpl;

    AlertBox();
    ~AlertBox() override;

    // The listener is not owned; it and the alert box must outlive every
    // alert of this box still on screen.
    void show(const std::string& title, const std::string& message, int buttons, AlertBoxListener* listener);
    // The labels of BUTTONS_CUSTOM for later shows.
    void setCustomButtons(const std::vector<std::string>& labels);

    // The labels of a button set, in display order.
    static std::vector<std::string> buttonLabels(int buttons, const std::vector<std::string>& custom);
    // The result code of the button at `index` of a set.
    static int resultCode(int buttons, int index);

private:
    lang::Ptr<AlertBoxImpl> m_impl;
};

} // namespace pf
