/*
 * Loads, saves and describes an avatar's constant, a tree of records living in the avatar's own
 * chained allocator. Reading reserves a block from the stored size, fills the tree through a blob
 * visitor and keeps it only if its counts and indices check out. Writing completes and measures
 * the tree before streaming it. The read, write and type-tree paths must agree on the order: size,
 * constant, string table.
 */
#include "engine/animation/AvatarData.h"

#include "engine/animation/BlobFlatten.h"
#include "engine/animation/BlobTransfers.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/TableOfStrings.h"
#include "engine/base/Log.h"

namespace Orvex
{
bool AvatarData::IsHuman() const
{
    if (!m_Constant)
        return false;
    const Human* human = m_Constant->m_Human.Get();
    return human && human->m_Skeleton.Get() && human->m_Skeleton->m_Count > 0;
}

void AvatarData::PrepareConstant(std::uint32_t reserve)
{
    if (m_Constant)
        return;
    // Reserving comes before construction, so the root and the records read after it share one
    // block when the size is accurate; with a zero reserve, Construct opens a default-sized block.
    m_Allocator.Reserve(reserve);
    m_Constant = m_Allocator.Construct<AvatarConstant>();
}

AvatarConstant* AvatarData::BuildSkeletonConstant(std::uint32_t count)
{
    Skeleton* skeleton = m_Allocator.Construct<Skeleton>();
    skeleton->m_Count = count;
    skeleton->m_Node = m_Allocator.ConstructArray<Node>(count);
    skeleton->m_ID = m_Allocator.ConstructArray<std::uint32_t>(count);
    SkeletonPose* pose = m_Allocator.Construct<SkeletonPose>();
    pose->m_Count = count;
    pose->m_X = m_Allocator.ConstructArray<xform>(count);

    AvatarConstant* constant = m_Allocator.Construct<AvatarConstant>();
    constant->m_AvatarSkeleton = skeleton;
    constant->m_AvatarSkeletonPose = pose;
    // Both members lead to the same pose record, so a change made through one shows through the
    // other.
    constant->m_DefaultPose = pose;
    constant->m_SkeletonNameIDCount = count;
    constant->m_SkeletonNameIDArray = m_Allocator.ConstructArray<std::uint32_t>(count);
    m_Constant = constant;
    return constant;
}

void AvatarData::Release()
{
    // Reset frees the memory the constant lives in, so the pointer goes with it; the string table
    // and the stored size are kept.
    m_Constant = nullptr;
    m_Allocator.Reset();
}

void AvatarData::TransferRead(BinaryReadTransfer& transfer)
{
    transfer.TransferBasicData(m_AvatarSize);
    // With 100 bytes left the size is capped at 100 * 64 + 4096 = 10496, so a bad value cannot ask
    // for a huge block.
    m_AvatarSize = BoundStoredBlobSize(m_AvatarSize, transfer.GetCursor().GetRemaining());
    PrepareConstant(m_AvatarSize);
    BlobReadVisitor visitor(transfer, m_Allocator);
    if (m_Constant)
        visitor.Field(*m_Constant);
    else
    {
        // Without memory for the constant its fields are still consumed, so the string table is
        // read from the right position.
        AvatarConstant scratch;
        visitor.Field(scratch);
    }

    ReadTableOfStrings(transfer, m_TOS);

    if (m_Constant && (visitor.IsInvalid() || !IsAvatarConstantConsistent(*m_Constant)))
    {
        ErrorString("Avatar data is corrupted: counts or indices outside their arrays");
        Release();
    }
}

void AvatarData::TransferWrite(BinaryWriteTransfer& transfer)
{
    PrepareConstant(m_AvatarSize);
    // Complete the records first, so the measured size covers what the stream carries.
    if (m_Constant)
    {
        BlobCompleteVisitor complete(m_Allocator);
        complete.Field(*m_Constant);
        BlobFlattenVisitor measure(nullptr);
        measure.Root(*m_Constant);
        m_AvatarSize = static_cast<std::uint32_t>(measure.GetSize());
    }
    transfer.TransferBasicData(m_AvatarSize);
    BlobWriteVisitor visitor(transfer, m_Allocator);
    if (m_Constant)
        visitor.Field(*m_Constant);
    else
    {
        AvatarConstant scratch;
        visitor.Field(scratch);
    }

    WriteTableOfStrings(transfer, m_TOS);
}

void AvatarData::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    AvatarConstant scratch;
    transfer.BeginField("m_Avatar", AvatarConstant::GetTypeString(), nullptr, kMetaNone);
    transfer.SetVersion(kConstantVersion);
    BlobTypeTreeVisitor visitor(transfer);
    scratch.Transfer(visitor);
    transfer.EndField();

    TableOfStringsTypeTree(transfer, m_TOS);
}

void AvatarData::CheckConsistency()
{
    if (!IsHuman())
        return;
    AvatarConstant& constant = *m_Constant;
    Skeleton& humanSkeleton = *constant.m_Human->m_Skeleton;
    if (constant.m_HumanSkeletonIndexCount == humanSkeleton.m_Count)
        return;
    // IsHuman has ruled out a zero count, so null here means the array could not be allocated. A
    // replaced array stays in the chain until Release.
    std::int32_t* indices = m_Allocator.ConstructArray<std::int32_t>(humanSkeleton.m_Count);
    if (!indices)
        return; // the old array and its count stay together
    Skeleton empty;
    const Skeleton* avatarSkeleton = constant.m_AvatarSkeleton.Get();
    BuildSkeletonIndexMap(indices, humanSkeleton, avatarSkeleton ? *avatarSkeleton : empty);
    constant.m_HumanSkeletonIndexArray = indices;
    constant.m_HumanSkeletonIndexCount = humanSkeleton.m_Count;
}

} // namespace Orvex
