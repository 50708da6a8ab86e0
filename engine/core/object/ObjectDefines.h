#pragma once

// How a class joins the object model. In the header, inside the class:
//
//   class Light : public Behaviour {
//       ORVEX_OBJECT_CLASS(Light, Behaviour, kLightClassID)
//   public:
//       Light(MemoryLabel label, ObjectCreationMode mode);
//       template <class TransferFunction> void Transfer(TransferFunction& transfer);
//       ...
//   };
//
// In the .cpp (which includes "engine/core/ClassImplementation.h"), after the
// definition of Transfer:
//
//   ORVEX_IMPLEMENT_CLASS(Light)            // or ORVEX_IMPLEMENT_ABSTRACT_CLASS
//
//   template <class TransferFunction>
//   void Light::Transfer(TransferFunction& transfer) {
//       Super::Transfer(transfer);          // base fields first
//       transfer.Transfer(m_Color, "m_Color");
//   }
//
// A class without fields of its own writes ORVEX_TRANSFER_BASE_FIELDS_ONLY(Light)
// instead of the template. The one Transfer template then serves type trees,
// binary read, binary write and reference remapping; the class's registration
// function registers its missing bases first. The host records each class
// with RegisterClassWithCallbacks<Light>(initialize, postInitialize, cleanup).

#include "engine/base/MemoryManager.h"

#include <new>
#include <type_traits>

namespace Orvex
{
// The four virtual transfer operations and the class's identity.
#define ORVEX_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                                                          \
public:                                                                                                                \
    using Super = BaseName;                                                                                            \
    static constexpr int kClassID = ClassIDValue;                                                                      \
    static const char* GetClassStringStatic()                                                                          \
    {                                                                                                                  \
        return #ClassName;                                                                                             \
    }                                                                                                                  \
    int GetClassID() const override                                                                                    \
    {                                                                                                                  \
        return kClassID;                                                                                               \
    }                                                                                                                  \
    static void RegisterClass();                                                                                       \
    void TransferWrite(BinaryWriteTransfer& transfer) override;                                                        \
    void TransferRead(BinaryReadTransfer& transfer) override;                                                          \
    void TransferRemapPPtr(RemapPPtrTransfer& transfer) override;                                                      \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;                                                        \
                                                                                                                       \
private:

#define ORVEX_IMPLEMENT_TRANSFERS(ClassName)                                                                           \
    template void ClassName::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);                                      \
    template void ClassName::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);                                        \
    template void ClassName::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);                                          \
    template void ClassName::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                                            \
    void ClassName::TransferWrite(BinaryWriteTransfer& transfer)                                                       \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::TransferRead(BinaryReadTransfer& transfer)                                                         \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::TransferRemapPPtr(RemapPPtrTransfer& transfer)                                                     \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::TransferTypeTree(TypeTreeTransfer& transfer)                                                       \
    {                                                                                                                  \
        transfer.BeginField("Base", GetClassStringStatic(), this, 0);                                                  \
        Transfer(transfer);                                                                                            \
        transfer.EndField();                                                                                           \
    }

#define ORVEX_IMPLEMENT_REGISTRATION(ClassName, Factory, IsAbstract)                                                   \
    static_assert(std::is_base_of_v<ClassName::Super, ClassName>, "Super must be the base");                           \
    static_assert(ClassName::kClassID >= 0 && ClassName::kClassID < 236, "class ID out of range");                     \
    void ClassName::RegisterClass()                                                                                    \
    {                                                                                                                  \
        if (Object::ClassIDToRTTI(Super::kClassID) == nullptr)                                                         \
            Super::RegisterClass();                                                                                    \
        Object::RegisterClass(kClassID, Super::kClassID, GetClassStringStatic(), static_cast<int>(sizeof(ClassName)),  \
                              Factory, IsAbstract);                                                                    \
    }

// A class that Object::Produce can create.
#define ORVEX_IMPLEMENT_CLASS(ClassName)                                                                               \
    ORVEX_IMPLEMENT_TRANSFERS(ClassName)                                                                               \
    ORVEX_IMPLEMENT_REGISTRATION(ClassName, (&ProduceObjectOfClass<ClassName>), false)

// The transfer of a class that adds no serialized fields of its own.
#define ORVEX_TRANSFER_BASE_FIELDS_ONLY(ClassName)                                                                     \
    template <class TransferFunction>                                                                                  \
    void ClassName::Transfer(TransferFunction& transfer)                                                               \
    {                                                                                                                  \
        Super::Transfer(transfer);                                                                                     \
    }

// A class that only serves as a base: Object::Produce answers null.
#define ORVEX_IMPLEMENT_ABSTRACT_CLASS(ClassName)                                                                      \
    ORVEX_IMPLEMENT_TRANSFERS(ClassName)                                                                               \
    ORVEX_IMPLEMENT_REGISTRATION(ClassName, nullptr, true)

class Object;

// How Object::Produce creates an object and registers its instance ID.
enum ObjectCreationMode : int
{
    // Main thread: a given instance ID is registered under the global object mutex.
    kCreateObjectDefault = 0,
    // Loading thread: a given instance ID is stored; activation registers it later.
    kCreateObjectFromNonMainThread = 1,
    // The caller holds the global object mutex already.
    kCreateObjectDefaultNoLock = 2,
};

using ObjectFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode);

// The factory of a concrete class: 16-byte aligned memory under the label.
template <class T>
Object* ProduceObjectOfClass(MemoryLabel label, ObjectCreationMode creationMode)
{
    void* memory = AllocateWithLabel(sizeof(T), label, 16, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(label, creationMode);
}

} // namespace Orvex
