#pragma once

// What an avatar asset stores: its constant in its own chained allocator
// (block size 4096), the constant's measured byte size and the table of
// strings naming the identifiers. The serialized object class wraps this
// with its name and user list; the fields below are its stream after the
// name: "m_AvatarSize", "m_Avatar" (version 3), "m_TOS".

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/BlobAllocator.h"

#include <cstdint>
#include <map>
#include <string>

namespace Orvex
{
class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;

class AvatarData
{
public:
    static constexpr std::uint32_t kBlockSize = 4096;
    static constexpr int kConstantVersion = 3;

    AvatarData() : m_Allocator(kBlockSize) {}
    AvatarData(const AvatarData&) = delete;
    AvatarData& operator=(const AvatarData&) = delete;

    AvatarConstant* GetAsset() const { return m_Constant; }
    // The constant exists and has a human skeleton with at least one node.
    bool IsHuman() const;

    // Reads the stream; data whose counts or indices reach outside their
    // arrays is reported and dropped (GetAsset null afterwards).
    void TransferRead(BinaryReadTransfer& transfer);
    // Writes a complete constant, creating missing records with their defaults.
    void TransferWrite(BinaryWriteTransfer& transfer);
    void TransferTypeTree(TypeTreeTransfer& transfer);

    // Rebuilds the human skeleton index array when its length differs from the human skeleton's.
    void CheckConsistency();

    // Takes over a constant built in this avatar's allocator (builders, tests).
    void SetAsset(AvatarConstant* constant) { m_Constant = constant; }
    // Builds and takes over a constant of `count` skeleton nodes: the avatar
    // skeleton, its pose (the default pose too) and the node name
    // identifiers, all zero for the builder to fill.
    AvatarConstant* BuildSkeletonConstant(std::uint32_t count);
    kinemora::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }

    std::map<std::uint32_t, std::string>& GetTOS() { return m_TOS; }
    std::uint32_t GetAvatarSize() const { return m_AvatarSize; }

private:
    void PrepareConstant(std::uint32_t reserve);
    void Release();

    kinemora::memory::ChainedAllocator m_Allocator;
    AvatarConstant* m_Constant = nullptr;
    std::map<std::uint32_t, std::string> m_TOS;
    std::uint32_t m_AvatarSize = 0;
};

} // namespace Orvex
