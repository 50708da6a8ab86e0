/*
 * Moves the controller constant and its strings between a stream and memory. Reading, writing and
 * the type tree go through size, constant and strings in the same order, which has to stay equal
 * in all three. The constant lives inside m_Allocator, so the pointer is cleared whenever the
 * allocator is reset.
 */
#include "engine/animation/runtime/ControllerData.h"

#include "engine/animation/BlobFlatten.h"
#include "engine/animation/BlobTransfers.h"
#include "engine/animation/TableOfStrings.h"
#include "engine/base/Log.h"

namespace Orvex
{
const std::string& ControllerData::StringFromID(std::uint32_t id) const
{
    // Static, so the reference returned for an unknown identifier stays valid after the call.
    static const std::string empty;
    const auto found = m_TOS.find(id);
    return found == m_TOS.end() ? empty : found->second;
}

bool ControllerData::TransferRead(BinaryReadTransfer& transfer, std::uint32_t clipCount)
{
    transfer.TransferBasicData(m_ControllerSize);
    // A read replaces a constant already held (the builder reads back the one
    // it generated): reading into the old one would place the new arrays in
    // further blocks, out of reach of the old records' 32-bit offsets.
    m_Constant = nullptr;
    m_Allocator.Reset();
    // Reserving the bounded size up front lets the records share one block, within reach of their
    // offsets.
    m_Allocator.Reserve(BoundStoredBlobSize(m_ControllerSize, transfer.GetCursor().GetRemaining()));
    m_Constant = m_Allocator.Construct<ControllerConstant>();
    BlobReadVisitor visitor(transfer, m_Allocator);
    // If the root could not be allocated, the record is read into this one, so the cursor still
    // moves on to the strings.
    ControllerConstant scratch;
    visitor.Field(m_Constant ? *m_Constant : scratch);

    ReadTableOfStrings(transfer, m_TOS);

    const char* why = "allocation failed";
    const bool ended = transfer.GetCursor().HasError();
    if (m_Constant && !ended && !visitor.IsInvalid() && !visitor.HadAllocationFailure() &&
        IsControllerConstantConsistent(*m_Constant, clipCount, &why))
        return true;
    // The consistency check did not run in these cases, so the preset text is replaced.
    if (visitor.IsInvalid() || ended)
        why = "counts outside the stream";
    ErrorStringFormat("Animator controller data is corrupted: %s", why);
    m_Constant = nullptr;
    m_Allocator.Reset();
    return false;
}

bool ControllerData::Validate(std::uint32_t clipCount)
{
    const char* why = nullptr;
    // Joins two exits: no constant gives false, a consistent one gives true.
    if (!m_Constant || IsControllerConstantConsistent(*m_Constant, clipCount, &why))
        return m_Constant != nullptr;
    ErrorStringFormat("Animator controller data is corrupted: %s", why);
    m_Constant = nullptr;
    m_Allocator.Reset();
    return false;
}

void ControllerData::TransferWrite(BinaryWriteTransfer& transfer)
{
    if (!m_Constant)
        m_Constant = m_Allocator.Construct<ControllerConstant>();
    if (m_Constant)
    {
        // Missing records are created before measuring, so that the size, which is written ahead
        // of the constant, includes them.
        BlobCompleteVisitor complete(m_Allocator);
        complete.Field(*m_Constant);
        BlobFlattenVisitor measure(nullptr);
        measure.Root(*m_Constant);
        m_ControllerSize = static_cast<std::uint32_t>(measure.GetSize());
    }
    transfer.TransferBasicData(m_ControllerSize);
    BlobWriteVisitor visitor(transfer, m_Allocator);
    ControllerConstant scratch;
    visitor.Field(m_Constant ? *m_Constant : scratch);
    WriteTableOfStrings(transfer, m_TOS);
}

void ControllerData::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    // The type tree describes the layout only, so an empty record is enough and no constant has to
    // be held.
    ControllerConstant scratch;
    transfer.BeginField("m_Controller", ControllerConstant::GetTypeString(), nullptr, kMetaNone);
    BlobTypeTreeVisitor visitor(transfer);
    scratch.Transfer(visitor);
    transfer.EndField();

    TableOfStringsTypeTree(transfer, m_TOS);
}

} // namespace Orvex
