#pragma once

// Object references. PPtr<T> holds the target's instance ID; LazyObjectRef<T>
// holds its address once used, or until then the instance ID with bit 0 set.
// In a serialized file both are the pair "m_FileID", "m_PathID"; in a memory
// stream the pair is (instance ID, 0).

#include "engine/core/object/Object.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <cstdint>
#include <string>

namespace Orvex
{
// "PPtr<" + class name + ">", built once per referenced class.
template <class T>
const char* PPtrTypeName()
{
    static const std::string name = std::string("PPtr<") + T::GetClassStringStatic() + ">";
    return name.c_str();
}

// The two halves of a reference in the type tree.
void TransferReferenceTypeTree(TypeTreeTransfer& transfer);
// Writes (file ID, path ID): converted through the persistent manager for a file stream.
void WriteReference(BinaryWriteTransfer& transfer, int instanceID);
// Reads (file ID, path ID) back into an instance ID.
int ReadReference(BinaryReadTransfer& transfer);
// The object when its class is or derives from expectedClassID; otherwise
// null and an error, so data naming an object of the wrong class is never
// used as the declared one.
Object* CheckReferenceClass(Object* object, int expectedClassID);

// The class a reference must hold. A header that only declares the class
// specialises this with the class's ID.
template <class T>
struct ReferenceClassID
{
    static constexpr int value = T::kClassID;
};

// Moves one reference through any transfer kind. Remapping stores the
// functor's answer when the transfer reads back.
template <class TransferFunction, class Reference>
void TransferReference(Reference& reference, TransferFunction& transfer)
{
    if constexpr (TransferFunction::kIsTypeTree)
        TransferReferenceTypeTree(transfer);
    else if constexpr (TransferFunction::kIsWriting)
        WriteReference(transfer, reference.GetInstanceID());
    else if constexpr (TransferFunction::kIsReading)
        reference.SetUnresolvedInstanceID(ReadReference(transfer));
    else
    {
        const int remapped = transfer.GenerateInstanceID(reference.GetInstanceID());
        if (transfer.IsReadingBack())
            reference.SetUnresolvedInstanceID(remapped);
    }
}

// What both reference forms share: the type name and the one transfer function.
template <class Reference, class T>
class SerializedReference
{
public:
    static const char* GetTypeString() { return PPtrTypeName<T>(); }
    static constexpr bool kMayContainReferences = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferReference(static_cast<Reference&>(*this), transfer);
    }
};

template <class T>
class PPtr : public SerializedReference<PPtr<T>, T>
{
public:
    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}
    static PPtr FromInstanceID(int instanceID)
    {
        PPtr reference;
        reference.m_InstanceID = instanceID;
        return reference;
    }

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object ? object->GetInstanceID() : 0;
        return *this;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    void SetUnresolvedInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // Dereferences through the instance-ID map, loading the target if needed;
    // a target of another class answers null.
    T* Get() const { return static_cast<T*>(CheckReferenceClass(InstanceIDToObject(m_InstanceID), T::kClassID)); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }

private:
    int m_InstanceID = 0;
};

template <class T>
class LazyObjectRef : public SerializedReference<LazyObjectRef<T>, T>
{
public:
    LazyObjectRef() = default;
    LazyObjectRef(T* object) : m_Word(reinterpret_cast<std::uintptr_t>(object)) {}
    LazyObjectRef& operator=(T* object)
    {
        m_Word = reinterpret_cast<std::uintptr_t>(object);
        return *this;
    }

    // Resolves a tagged instance ID (possibly loading the object) and keeps the
    // address; a target of another class resolves to null.
    T* Get() const
    {
        if (m_Word & 1)
        {
            Object* object = CheckReferenceClass(InstanceIDToObject(UnresolvedID()), ReferenceClassID<T>::value);
            m_Word = reinterpret_cast<std::uintptr_t>(object);
        }
        return reinterpret_cast<T*>(m_Word);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    // The target's ID without resolving it.
    int GetInstanceID() const
    {
        if (m_Word & 1)
            return UnresolvedID();
        const T* object = reinterpret_cast<const T*>(m_Word);
        return object ? object->GetInstanceID() : 0;
    }
    void SetUnresolvedInstanceID(int instanceID)
    {
        m_Word = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(instanceID)) | 1;
    }
    bool IsUnresolved() const { return (m_Word & 1) != 0; }
    std::uintptr_t GetRawWord() const { return m_Word; }
    // True when both hold the same address or the same instance ID.
    bool operator==(const LazyObjectRef& other) const { return GetInstanceID() == other.GetInstanceID(); }

private:
    int UnresolvedID() const { return static_cast<int>(static_cast<std::intptr_t>(m_Word & ~std::uintptr_t(1))); }

    mutable std::uintptr_t m_Word = 0; // resolving stores the address back
};

} // namespace Orvex
