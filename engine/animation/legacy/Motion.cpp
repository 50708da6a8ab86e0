#include "engine/animation/legacy/Motion.h"

#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"

#include <algorithm>

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(Motion)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(Motion)

Motion::~Motion() = default;

void Motion::AddUser(Object& user)
{
    if (std::find(m_Users.begin(), m_Users.end(), user.GetInstanceID()) == m_Users.end())
        m_Users.push_back(user.GetInstanceID());
}

void Motion::RemoveUser(Object& user)
{
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), user.GetInstanceID()), m_Users.end());
}

void Motion::NotifyUsers(const MessageIdentifier& message)
{
    std::size_t index = m_Users.size();
    while (index > 0)
    {
        --index;
        if (index >= m_Users.size())
            index = m_Users.size() - 1;
        if (m_Users.empty())
            break;
        if (Object* user = InstanceIDToObjectNoLoad(m_Users[index]))
        {
            MessageData data;
            SendMessageToObject(*user, message, data);
        }
    }
}

} // namespace Orvex
