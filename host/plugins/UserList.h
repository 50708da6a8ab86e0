#pragma once

// Mutual links between engine objects, so an object can tell every object
// that uses it (and every object it uses) when something changes or goes
// away. A UserList links to any number of peers; a UserListNode, held by an
// object that uses exactly one other, links into one list.
//
// Invariant: link {peer, i} at position j of list A means entry i of peer B
// is {A, j}; link {node, -1} at position j of A means node.target == A and
// node.index == j.

#include <vector>

namespace Orvex
{
class Object;
class MessageIdentifier;
class UserListNode;

class UserList
{
public:
    struct Link
    {
        void* peer;    // a UserList, or a UserListNode when peerIndex is -1
        int peerIndex; // position of the matching link in the peer list
    };

    explicit UserList(Object* owner) : m_Owner(owner) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Links a and b to each other.
    static void AddUser(UserList& a, UserList& b);
    void Reserve(int count) { m_Links.reserve(static_cast<std::size_t>(count)); }
    // Undoes every link and frees the storage.
    void Clear();
    // Sends the message (no data) to the owner of every peer, last link first;
    // receivers may remove links meanwhile: a removed peer is skipped, and
    // none is visited twice.
    void SendMessage(const MessageIdentifier& message);
    void RemoveLink(int position);

    Object* GetOwner() const { return m_Owner; }
    int GetLinkCount() const { return static_cast<int>(m_Links.size()); }
    const Link& GetLink(int position) const { return m_Links[static_cast<std::size_t>(position)]; }

private:
    friend class UserListNode;
    Object* PeerOwner(const Link& link) const;

    Object* m_Owner;
    std::vector<Link> m_Links;
};

class UserListNode
{
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    void Clear();
    void SetTarget(UserList& list);

    Object* GetOwner() const { return m_Owner; }
    UserList* GetTarget() const { return m_Target; }
    int GetIndex() const { return m_Index; }

private:
    friend class UserList;
    Object* m_Owner;
    UserList* m_Target = nullptr;
    int m_Index = -1;
};

} // namespace Orvex
