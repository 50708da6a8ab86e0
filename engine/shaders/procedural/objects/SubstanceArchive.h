#pragma once

// A package of procedural graphs: its raw bytes, which packing pushes into
// the linker, the per-pack record of what was pushed, and the cache of
// linked binaries it owns for materials that keep their linked data in it.

#include "engine/core/object/NamedObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
constexpr int kSubstanceArchiveClassID = 184;
constexpr int kProceduralMaterialClassID = 185;

class SubstanceArchive : public NamedObject
{
    ORVEX_OBJECT_CLASS(SubstanceArchive, NamedObject, kSubstanceArchiveClassID)
public:
    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Made from code with a fresh instance ID.
    static SubstanceArchive* Create(const std::vector<uint8_t>& packageData);

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    size_t GetPackageSize() const { return m_PackageData.size(); }

    bool HasLinkedData(const std::string& prototypeName) const;
    const uint8_t* GetLinkedData(const std::string& prototypeName) const;
    // False when the name is cached already or memory runs out.
    bool SaveLinkedData(const std::string& prototypeName, const void* data, size_t size);

    // Per-pack state.
    bool m_Pushed = false;
    std::set<std::string> m_PushedPrototypes;

private:
    std::vector<uint8_t> m_PackageData;
    std::map<std::string, uint8_t*> m_LinkedData; // 32-byte aligned, owned
};

} // namespace Orvex
