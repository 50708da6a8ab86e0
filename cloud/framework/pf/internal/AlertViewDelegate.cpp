#include "cloud/framework/pf/internal/AlertViewDelegate.h"

#include "cloud/framework/pf/AlertBox.h"

namespace pf::internal
{

void AlertViewDelegate::clickedButtonAtIndex(int index)
{
    const int result = AlertBox::resultCode(m_buttonType.load(), index);
    if (m_listener)
        m_listener->buttonClicked(m_dialog, result);
}

} // namespace pf::internal
