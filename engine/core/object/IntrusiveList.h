#pragma once

namespace Orvex
{
// Circular doubly linked lists whose nodes live inside their owners. Adding
// and removing allocate nothing; a node knows whether it is linked and
// unlinks itself when destroyed.

template <class T>
class ListNode
{
public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    // Links this node in front of next (unlinking it first).
    void InsertBefore(ListNode& next)
    {
        if (&next == this)
            return;
        RemoveFromList();
        m_Next = &next;
        m_Prev = next.m_Prev;
        m_Prev->m_Next = this;
        next.m_Prev = this;
    }

    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrev() const { return m_Prev; }

private:
    template <class>
    friend class IntrusiveList;
    ListNode* m_Prev = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

template <class T>
class IntrusiveList
{
public:
    using Node = ListNode<T>;

    IntrusiveList() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~IntrusiveList() { Clear(); }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    Node* First() { return IsEmpty() ? nullptr : m_Root.m_Next; }
    Node* Last() { return IsEmpty() ? nullptr : m_Root.m_Prev; }
    // The node after node, or null at the end.
    Node* Next(const Node& node) { return node.m_Next == &m_Root ? nullptr : node.m_Next; }
    void PushBack(Node& node) { node.InsertBefore(m_Root); }
    void PushFront(Node& node) { node.InsertBefore(*m_Root.m_Next); }

    // Moves every node of other to the end of this list, in order.
    void Append(IntrusiveList& other)
    {
        while (Node* node = other.First())
            PushBack(*node);
    }
    void Clear()
    {
        while (Node* node = First())
            node->RemoveFromList();
    }

    template <class Visitor>
    void ForEach(Visitor&& visit)
    {
        for (Node* node = First(); node; node = Next(*node))
            visit(*node->GetOwner());
    }

private:
    Node m_Root;
};

} // namespace Orvex
