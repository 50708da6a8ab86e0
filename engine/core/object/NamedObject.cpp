/*
 * Gives an object a name and transfers it after the base class's fields.
 */
#include "engine/core/object/NamedObject.h"

#include "engine/core/object/ClassImplementation.h"

#include <cstring>

namespace Orvex
{
void NamedObject::SetName(const char* name)
{
    // An unchanged name skips the assignment; name must not be null, as strcmp reads through it.
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::string name;
    // When reading, name starts out empty and is filled by the transfer below.
    if constexpr (!TransferFunction::kIsReading)
        name = m_Name.c_str();
    transfer.Transfer(name, "m_Name", kMetaInternalField);
    if constexpr (TransferFunction::kIsReading)
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(NamedObject)

} // namespace Orvex
