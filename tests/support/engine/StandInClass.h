#pragma once

// Test stand-ins of engine classes that other modules own, declared in one line:
//
//   ORVEX_STAND_IN_CLASS(Light, Behaviour, kLightClassID)
//   ORVEX_STAND_IN_CLASS(Material, NamedObject, kMaterialClassID, PPtr<Object> m_Texture;)
//
// A stand-in without fields of its own is implemented with ORVEX_IMPLEMENT_STAND_IN
// (or ORVEX_IMPLEMENT_ABSTRACT_STAND_IN); one with fields defines its Transfer.

#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
#define ORVEX_STAND_IN_CLASS(ClassName, BaseName, ClassIDValue, ...)                                                   \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        ORVEX_OBJECT_CLASS(ClassName, BaseName, ClassIDValue)                                                          \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
        template <class TransferFunction>                                                                              \
        void Transfer(TransferFunction& transfer);                                                                     \
        __VA_ARGS__                                                                                                    \
    };

#define ORVEX_IMPLEMENT_STAND_IN(ClassName)                                                                            \
    ORVEX_TRANSFER_BASE_FIELDS_ONLY(ClassName)                                                                         \
    ORVEX_IMPLEMENT_CLASS(ClassName)

#define ORVEX_IMPLEMENT_ABSTRACT_STAND_IN(ClassName)                                                                   \
    ORVEX_TRANSFER_BASE_FIELDS_ONLY(ClassName)                                                                         \
    ORVEX_IMPLEMENT_ABSTRACT_CLASS(ClassName)

} // namespace Orvex
