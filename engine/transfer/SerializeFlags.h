#pragma once

#include <cstdint>

namespace Orvex
{
// Bits given when a transfer is set up; every transfer function can read them.
enum TransferFlags : std::uint32_t
{
    kTransferNone = 0,
    // The stream belongs to a serialized file: references are (file ID, path ID).
    kTransferSerializedFile = 0x1,
    // Type-tree generation: nodes flagged kMetaUnnumbered get no index.
    kTransferTypeTreeIndices = 0x20,
    kTransferReadFromFile = 0x100,
    kTransferSwapBytes = 0x200,
    // A live object copied into another live object; references are instance IDs.
    kTransferDuplicate = 0x4000,
    kTransferOnLoadingThread = 0x800000,
    kTransferBuiltinResources = 0x1000000,
};

// Bits carried on each type-tree node and passed to the remapping functor.
enum MetaFlags : std::int32_t
{
    kMetaNone = 0,
    kMetaInternalField = 0x1,
    kMetaReadOnlyFact = 0x10,
    // Reference collection follows only references carrying this bit.
    kMetaStrongReference = 0x40,
    kMetaToggle = 0x100,
    kMetaSettingsField = 0x800,
    kMetaUnnumbered = 0x1000,
    // Binary transfers pad to 4 bytes after this node.
    kMetaAlignAfter = 0x4000,
    // Some descendant carries kMetaAlignAfter; never inherited downwards.
    kMetaChildAligns = 0x8000,
    kMetaHierarchyLink = 0x10000,
    kMetaCompactValue = 0x200000,
    kMetaBitMask = 0x400000,
    kMetaBitwiseDiff = 0x800000,
};

} // namespace Orvex
