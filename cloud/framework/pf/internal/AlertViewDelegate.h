#pragma once

// Receives the press of an alert's button and tells the alert box's
// listener the result code. One per alert box, shared by its alerts: each
// show with a listener overwrites the three fields.

#include <atomic>

namespace pf
{
class AlertBox;
class AlertBoxListener;
} // namespace pf

namespace pf::internal
{

struct AlertViewDelegate
{
    std::atomic<int> m_buttonType{0};
    AlertBoxListener* m_listener = nullptr; // not owned
    AlertBox* m_dialog = nullptr;           // not owned

    void clickedButtonAtIndex(int index);
};

} // namespace pf::internal
