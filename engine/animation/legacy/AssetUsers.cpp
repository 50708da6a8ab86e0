/*
 * Keeps a list of instance IDs without duplicates and sends messages to the objects behind them,
 * skipping an ID that yields no object.
 */
#include "engine/animation/legacy/AssetUsers.h"

#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/Object.h"

#include <algorithm>

namespace Orvex
{
void AssetUsers::Add(Object& user)
{
    if (!Contains(user))
        m_Users.push_back(user.GetInstanceID());
}

void AssetUsers::Remove(Object& user)
{
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), user.GetInstanceID()), m_Users.end());
}

bool AssetUsers::Contains(const Object& user) const
{
    return std::find(m_Users.begin(), m_Users.end(), user.GetInstanceID()) != m_Users.end();
}

void AssetUsers::Notify(const MessageIdentifier& message) const
{
    std::size_t index = m_Users.size();
    while (index > 0)
    {
        --index;
        // A receiver may have shrunk the list: if five users drop to two during the first message,
        // index 3 is pulled back to 1. On an empty list the subtraction wraps around, but the next
        // check leaves before the index is used.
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
