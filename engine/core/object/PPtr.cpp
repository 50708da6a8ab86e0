/*
 * Checks the class of a resolved reference and moves references through the type-tree, write and
 * read transfers. A reference takes up two 32-bit integers in either kind of stream, so the
 * writer, the reader and the type tree must keep the same width and order. Only a serialized file
 * goes through the local-identifier mapping.
 */
#include "engine/core/object/PPtr.h"

#include "engine/base/Log.h"
#include "engine/core/hooks/PersistentObjectStore.h"

namespace Orvex
{
Object* CheckReferenceClass(Object* object, int expectedClassID)
{
    // Null passes through without a message; only an object that was found but has the wrong class
    // is reported.
    if (object == nullptr || object->IsDerivedFrom(expectedClassID))
        return object;
    ErrorStringObject(LogFormat("A reference to %s (instance ID %d) was read where a %s is expected; it is treated as "
                                "missing",
                                Object::ClassIDToString(object->GetCachedClassID()).c_str(), object->GetInstanceID(),
                                Object::ClassIDToString(expectedClassID).c_str())
                          .c_str(),
                      object->GetInstanceID());
    return nullptr;
}

void TransferReferenceTypeTree(TypeTreeTransfer& transfer)
{
    std::int32_t fileID = 0;
    std::int32_t pathID = 0;
    transfer.Transfer(fileID, "m_FileID", kMetaInternalField);
    transfer.Transfer(pathID, "m_PathID", kMetaInternalField);
}

void WriteReference(BinaryWriteTransfer& transfer, int instanceID)
{
    LocalIdentifier identifier{instanceID, 0};
    if (transfer.IsSerializedFile())
        identifier = InstanceIDToLocalIdentifier(instanceID);
    transfer.GetCursor().Write(static_cast<std::int32_t>(identifier.fileID));
    transfer.GetCursor().Write(static_cast<std::int32_t>(identifier.pathID));
}

int ReadReference(BinaryReadTransfer& transfer)
{
    std::int32_t fileID = 0;
    std::int32_t pathID = 0;
    transfer.GetCursor().Read(fileID);
    // A memory stream ignores this half, but it must still be read so the cursor ends after the
    // pair.
    transfer.GetCursor().Read(pathID);
    if (transfer.IsSerializedFile())
        return LocalIdentifierToInstanceID(LocalIdentifier{fileID, pathID});
    return fileID;
}

} // namespace Orvex
