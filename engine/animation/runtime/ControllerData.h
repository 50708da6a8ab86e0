#pragma once

// What an animator controller asset stores after its name: the constant's
// byte size ("m_ControllerSize"), the constant ("m_Controller", kept in the
// controller's own chained allocator, block size 4096) and the table of
// strings ("m_TOS"). The clip list that follows belongs to the asset class.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>
#include <map>
#include <string>

namespace Orvex
{
class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;

class ControllerData
{
public:
    static constexpr std::uint32_t kBlockSize = 4096;
    static constexpr int kVersion = 2;

    ControllerData() : m_Allocator(kBlockSize) {}
    ControllerData(const ControllerData&) = delete;
    ControllerData& operator=(const ControllerData&) = delete;

    ControllerConstant* GetConstant() const { return m_Constant; }

    // Reads the stream. clipCount is the length of the asset's clip list:
    // data whose counts or indices reach outside their arrays (clip indices
    // included) is reported, and the constant is dropped (GetConstant null).
    // Returns whether a constant was kept.
    bool TransferRead(BinaryReadTransfer& transfer, std::uint32_t clipCount);
    // Checks the kept constant against the clip list read after it; a
    // failing constant is reported and dropped. Returns whether one is kept.
    bool Validate(std::uint32_t clipCount);
    // Writes a complete constant, creating missing records with their defaults.
    void TransferWrite(BinaryWriteTransfer& transfer);
    void TransferTypeTree(TypeTreeTransfer& transfer);

    // Takes over a constant built in this controller's allocator (builders, tests).
    void SetConstant(ControllerConstant* constant) { m_Constant = constant; }
    kinemora::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    std::map<std::uint32_t, std::string>& GetTOS() { return m_TOS; }
    // "" for an unknown identifier.
    const std::string& StringFromID(std::uint32_t id) const;
    std::uint32_t GetControllerSize() const { return m_ControllerSize; }

private:
    kinemora::memory::ChainedAllocator m_Allocator;
    ControllerConstant* m_Constant = nullptr;
    std::map<std::uint32_t, std::string> m_TOS;
    std::uint32_t m_ControllerSize = 0;
};

} // namespace Orvex
