#pragma once

// The assets a level's shared-assets file lists for loading before the level.

#include <vector>

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"

namespace Orvex
{
class PreloadData : public NamedObject
{
    ORVEX_OBJECT_CLASS(PreloadData, NamedObject, kPreloadDataClassID)
public:
    PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Marked by the unused-asset collection without being traversed.
    bool QueryClassTrait() const override { return true; }

    std::vector<PPtr<Object>> m_Assets;
};

} // namespace Orvex
