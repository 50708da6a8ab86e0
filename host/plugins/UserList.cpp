#include "host/plugins/UserList.h"

#include "engine/core/messages/MessageHandler.h"
#include "engine/core/messages/MessageIdentifier.h"

#include <algorithm>

namespace Orvex
{
void UserList::AddUser(UserList& a, UserList& b)
{
    const int positionInA = a.GetLinkCount();
    a.m_Links.push_back({&b, b.GetLinkCount()});
    b.m_Links.push_back({&a, positionInA});
}

void UserList::RemoveLink(int position)
{
    const int last = GetLinkCount() - 1;
    if (position != last)
    {
        // The last link moves into the gap; its counterpart learns the new position.
        const Link moved = m_Links[static_cast<std::size_t>(last)];
        m_Links[static_cast<std::size_t>(position)] = moved;
        if (moved.peerIndex == -1)
            static_cast<UserListNode*>(moved.peer)->m_Index = position;
        else
            static_cast<UserList*>(moved.peer)->m_Links[static_cast<std::size_t>(moved.peerIndex)].peerIndex = position;
    }
    m_Links.pop_back();
}

void UserList::Clear()
{
    for (const Link& link : m_Links)
    {
        if (link.peerIndex == -1)
        {
            UserListNode* node = static_cast<UserListNode*>(link.peer);
            node->m_Target = nullptr;
            node->m_Index = -1;
        }
        else
            static_cast<UserList*>(link.peer)->RemoveLink(link.peerIndex);
    }
    std::vector<Link>().swap(m_Links);
}

Object* UserList::PeerOwner(const Link& link) const
{
    return link.peerIndex == -1 ? static_cast<UserListNode*>(link.peer)->m_Owner
                                : static_cast<UserList*>(link.peer)->m_Owner;
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    // Receivers may unlink peers, and an unlink moves the last link into the
    // gap, so walking positions could reach a peer twice. Walk the peers as
    // they were instead, skipping those that are gone by their turn.
    std::vector<void*> peers;
    peers.reserve(m_Links.size());
    for (auto it = m_Links.rbegin(); it != m_Links.rend(); ++it)
        peers.push_back(it->peer);
    for (void* peer : peers)
    {
        const auto link = std::find_if(m_Links.begin(), m_Links.end(),
                                       [peer](const Link& candidate) { return candidate.peer == peer; });
        if (link == m_Links.end())
            continue;
        MessageData data;
        if (Object* owner = PeerOwner(*link))
            SendMessageToObject(*owner, message, data);
    }
}

void UserListNode::Clear()
{
    if (m_Target != nullptr)
        m_Target->RemoveLink(m_Index);
    m_Target = nullptr;
    m_Index = -1;
}

void UserListNode::SetTarget(UserList& list)
{
    Clear();
    m_Index = list.GetLinkCount();
    m_Target = &list;
    list.m_Links.push_back({this, -1});
}

} // namespace Orvex
