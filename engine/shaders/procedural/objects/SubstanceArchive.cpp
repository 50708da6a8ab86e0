/*
 * Creates packages from raw bytes and keeps linked binaries by prototype name. Packing stores a
 * binary once through SaveLinkedData and then reads it through GetLinkedData; the pointer stays
 * valid until the archive is destroyed, since no entry is replaced or removed before that.
 */
#include "engine/shaders/procedural/objects/SubstanceArchive.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/object/ClassImplementation.h"

#include <cstring>

namespace Orvex
{
ORVEX_TRANSFER_BASE_FIELDS_ONLY(SubstanceArchive)
ORVEX_IMPLEMENT_CLASS(SubstanceArchive)

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

SubstanceArchive::~SubstanceArchive()
{
    // Engine handles made over these buffers must be gone by now, because they need the data for
    // as long as they live.
    for (auto& entry : m_LinkedData)
        ORVEX_FREE(kMemSubstance, entry.second);
}

SubstanceArchive* SubstanceArchive::Create(const std::vector<uint8_t>& packageData)
{
    auto* archive =
        static_cast<SubstanceArchive*>(ProduceObjectOfClass<SubstanceArchive>(kMemSubstance, kCreateObjectDefault));
    archive->AllocateAndAssignInstanceID();
    archive->m_PackageData = packageData;
    return archive;
}

bool SubstanceArchive::HasLinkedData(const std::string& prototypeName) const
{
    return m_LinkedData.count(prototypeName) != 0;
}

const uint8_t* SubstanceArchive::GetLinkedData(const std::string& prototypeName) const
{
    auto found = m_LinkedData.find(prototypeName);
    return found == m_LinkedData.end() ? nullptr : found->second;
}

bool SubstanceArchive::SaveLinkedData(const std::string& prototypeName, const void* data, size_t size)
{
    // Replacing the pointer would lose the only record of the earlier buffer, which the destructor
    // has to free.
    if (HasLinkedData(prototypeName))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // At least one byte is requested, so a null result means failure even when size is 0.
    auto* copy = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemSubstance, size == 0 ? 1 : size, 32));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    if (size != 0)
        std::memcpy(copy, data, size);
    m_LinkedData[prototypeName] = copy;
    return true;
}

} // namespace Orvex
