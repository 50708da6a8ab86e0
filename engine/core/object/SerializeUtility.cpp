/*
 * Drives an object's own transfer methods to describe it, write it to bytes, read it back, clone
 * it or walk its references. Cloning is a write followed by a read through one buffer, so both
 * steps must use the same transfer flags. The reference walk reuses the remap transfer, with a
 * functor that records IDs and calls itself for each new object.
 */
#include "engine/core/object/SerializeUtility.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
void GenerateTypeTree(Object& object, TypeTree& tree, std::uint32_t transferFlags)
{
    tree.Clear();
    // A class without registered type information still gets a tree, with an instance size of 0.
    const ClassRTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    TypeTreeTransfer transfer(tree, transferFlags, &object, rtti ? rtti->instanceSize : 0);
    object.TransferTypeTree(transfer);
}

void WriteObjectToVector(Object& object, std::vector<std::uint8_t>& bytes, std::uint32_t transferFlags)
{
    bytes.clear();
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer(transferFlags);
    transfer.GetCursor().Begin(writer);
    object.TransferWrite(transfer);
    const std::size_t end = transfer.GetCursor().GetPosition();
    // Complete runs before the size of the vector is read, and the position reached must equal
    // that size.
    if (!transfer.GetCursor().Complete() || end != bytes.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromVector(Object& object, const std::vector<std::uint8_t>& bytes, std::uint32_t transferFlags)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer(transferFlags);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    object.TransferRead(transfer);
    if (transfer.GetCursor().End() > bytes.size())
        ErrorString("Error while reading serialized data.");
}

void CopySerialized(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    // When the layout can differ between instances, an equal class ID is not enough: the buffer
    // carries no layout, so both trees must match before any bytes are copied.
    if (source.HasPerInstanceTypeTree())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        GenerateTypeTree(source, sourceTree, kTransferDuplicate);
        GenerateTypeTree(destination, destinationTree, kTransferDuplicate);
        if (!TypeTreesMatch(sourceTree, destinationTree))
        {
            ErrorString("Source and Destination Types do not match");
            return;
        }
    }
    std::vector<std::uint8_t> buffer;
    WriteObjectToVector(source, buffer, kTransferDuplicate);
    ReadObjectFromVector(destination, buffer, kTransferDuplicate);
    destination.AwakeAfterLoad(kAwakeCreatedOrCloned);
}

int IDCollectorFunctor::GenerateInstanceID(int instanceID, int metaFlags)
{
    if ((metaFlags & kMetaStrongReference) == 0)
        return instanceID;
    Object* object = InstanceIDToObject(instanceID);
    // An ID that resolves to no object is not recorded.
    if (object == nullptr)
        return instanceID;
    // The ID is recorded before the object's references are walked, which ends cycles: with A to B
    // to A, the second visit to A fails the insert and returns.
    if (!m_Collected.insert(instanceID).second)
        return instanceID;
    RemapPPtrTransfer transfer(kTransferNone, false);
    transfer.SetGenerateIDFunctor(this);
    object->TransferRemapPPtr(transfer);
    return instanceID;
}

void CollectReferencedObjects(Object& object, std::set<int>& collected)
{
    // The root enters as if strongly referenced, so it is collected too. If its ID is already in
    // the set, nothing is walked.
    IDCollectorFunctor functor(collected);
    functor.GenerateInstanceID(object.GetInstanceID(), kMetaStrongReference);
}

} // namespace Orvex
