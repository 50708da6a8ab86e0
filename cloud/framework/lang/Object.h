#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace lang
{

// Root of every reference-counted framework object. The count is atomic:
// callbacks holding pointers are copied on worker threads while the main
// thread holds and drops its own pointers to the same object.
class Object
{
public:
    // Shared between an object and its weak references; outlives the object
    // while a weak reference still holds it.
    struct WeakBlock
    {
        int32_t holders;
        Object* target;
    };

    Object() noexcept {}
    // Counts and weak blocks belong to one object; a copy starts afresh.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    void addReference() noexcept { ++m_references; }
    // Destroys the object when the last owner lets go.
    void releaseReference() noexcept
    {
        if (--m_references == 0)
            delete this;
    }
    int32_t referenceCount() const noexcept { return m_references.load(); }

    // The weak block, created on first use with one holder for the caller.
    WeakBlock* acquireWeakBlock();

private:
    std::atomic<int32_t> m_references = 0;
    WeakBlock* m_weakBlock = nullptr;
};

// Drops one holder of a weak block, freeing it with the last one.
void releaseWeakBlock(Object::WeakBlock* block) noexcept;

// Owning smart pointer over an Object-derived type.
template <class T>
class Ptr
{
public:
    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    Ptr(T* object) noexcept : m_object(object) { retain(); }
    Ptr(const Ptr& other) noexcept : m_object(other.m_object) { retain(); }
    Ptr(Ptr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& other) noexcept : m_object(other.get())
    {
        retain();
    }
    ~Ptr() { release(m_object); }

    // The new target is counted before the old one is let go, so assigning
    // an object to the pointer that already holds it keeps it alive.
    Ptr& operator=(T* object) noexcept
    {
        if (object)
            object->addReference();
        release(std::exchange(m_object, object));
        return *this;
    }
    Ptr& operator=(const Ptr& other) noexcept { return *this = other.m_object; }
    Ptr& operator=(Ptr&& other) noexcept
    {
        if (this != &other)
            release(std::exchange(m_object, std::exchange(other.m_object, nullptr)));
        return *this;
    }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    friend bool operator==(const Ptr& a, const Ptr& b) noexcept { return a.m_object == b.m_object; }
    friend bool operator==(const Ptr& a, const T* b) noexcept { return a.m_object == b; }
    friend bool operator<(const Ptr& a, const Ptr& b) noexcept { return a.m_object < b.m_object; }

private:
    void retain() noexcept
    {
        if (m_object)
            m_object->addReference();
    }
    static void release(T* object) noexcept
    {
        if (object)
            object->releaseReference();
    }

    T* m_object = nullptr;
};

// Non-owning reference that reads null once its target is destroyed.
template <class T>
class WeakPtr
{
public:
    WeakPtr() noexcept = default;
    WeakPtr(T* object) : m_block(object ? object->acquireWeakBlock() : nullptr) {}
    WeakPtr(const WeakPtr& other) noexcept : m_block(other.m_block)
    {
        if (m_block)
            ++m_block->holders;
    }
    WeakPtr& operator=(WeakPtr other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~WeakPtr() { releaseWeakBlock(m_block); }

    // An owning pointer to the target, or null when it is gone.
    Ptr<T> lock() const noexcept { return Ptr<T>(m_block ? static_cast<T*>(m_block->target) : nullptr); }
    bool expired() const noexcept { return !m_block || !m_block->target; }

private:
    Object::WeakBlock* m_block = nullptr;
};

} // namespace lang
