/*
 * Copies live objects in two phases: first every clone is produced and paired with its source in a
 * TempRemapTable, then each source is serialized into memory and read back into its clone. Since
 * all pairs exist before any data is copied, references between the copied objects can be
 * redirected whichever is copied first. Naming, placing and awaking come after the copy.
 * InstantiateObjectWithTable stops before awaking, and its caller finishes by passing the same
 * table to AwakeClonedObjects.
 */
#include "engine/core/scene/CloneObject.h"

#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/RemapPPtrTransfer.h"

#include <algorithm>
#include <string>

namespace Orvex
{
using Orvex::Component;
using Orvex::GameObject;

namespace
{
constexpr std::size_t kReservedPairs = 64;

Object* ProduceClone(Object& source)
{
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (clone && source.IsDerivedFrom(kMonoBehaviourClassID))
    {
        // The hook runs as part of production, so it has finished before CloneObjectCore reads the
        // source's data into the clone.
        if (auto bind = GetScriptComponentHooks().bindCloneToSourceScript)
            bind(*clone, source);
    }
    return clone;
}

// Builds the clone hierarchy directly: same shape, component order and sibling order.
Transform* CloneGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table)
{
    auto* clone =
        static_cast<GameObject*>(Object::Produce(kGameObjectClassID, 0, kMemBaseObject, kCreateObjectDefault));
    table.Insert(gameObject.GetInstanceID(), clone->GetInstanceID());
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // An empty slot or a component that cannot be produced is skipped, so later components may
        // sit at a lower index in the clone than in the source.
        if (component == nullptr)
            continue;
        auto* componentClone = static_cast<Component*>(ProduceClone(*component));
        if (componentClone == nullptr)
            continue;
        clone->AppendComponentEntry(*componentClone);
        table.Insert(component->GetInstanceID(), componentClone->GetInstanceID());
    }
    if (transform == nullptr)
        return nullptr;

    // The Transform clone was produced by the loop above like any other component; the child links
    // can be built only once it exists.
    Transform* cloneTransform = clone->QueryTransform();
    if (cloneTransform == nullptr)
        return nullptr;
    Transform::ChildList& children = cloneTransform->GetChildrenInternal();
    children.clear();
    children.reserve(transform->GetChildrenCount());
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (child == nullptr || child->GetGameObjectPtr() == nullptr)
            continue;
        if (Transform* childClone = CloneGameObjectHierarchy(child->GetGameObject(), child, table))
        {
            childClone->SetParentInternal(cloneTransform);
            children.push_back(childClone);
        }
    }
    return cloneTransform;
}

// Starts from the game object even when source is one of its components, so the whole subtree is
// collected. A component without a game object falls through to the last branch and is cloned
// alone.
void CollectObjectsToClone(Object& source, TempRemapTable& table)
{
    table.Reserve(kReservedPairs);
    GameObject* gameObject = nullptr;
    if (source.IsDerivedFrom(kGameObjectClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFrom(kComponentClassID))
        gameObject = static_cast<Component&>(source).GetGameObjectPtr();

    if (gameObject)
        CloneGameObjectHierarchy(*gameObject, gameObject->QueryTransform(), table);
    else if (Object* clone = ProduceClone(source))
        table.Insert(source.GetInstanceID(), clone->GetInstanceID());
}

// A component's name is that of its game object, so cloning a component of "Door" names the cloned
// game object "Door(Clone)".
void AppendCloneSuffix(Object& clone)
{
    const std::string name = std::string(clone.GetName()) + "(Clone)";
    clone.SetName(name.c_str());
}

Transform* TransformOfClone(Object& clone)
{
    if (clone.IsDerivedFrom(kComponentClassID))
    {
        GameObject* gameObject = static_cast<Component&>(clone).GetGameObjectPtr();
        return gameObject ? gameObject->QueryTransform() : nullptr;
    }
    if (clone.IsDerivedFrom(kGameObjectClassID))
        return static_cast<GameObject&>(clone).QueryTransform();
    return nullptr;
}
} // namespace

void TempRemapTable::Insert(int source, int clone)
{
    // Finds the first pair whose source is not smaller. With sources 10 and 30, inserting 20 lands
    // between them, while inserting 10 again changes nothing and the first clone stays.
    auto position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                                     [](const Pair& pair, int id) { return pair.first < id; });
    if (position == m_Pairs.end() || position->first != source)
        m_Pairs.insert(position, Pair(source, clone));
}

int TempRemapTable::Find(int source) const
{
    auto position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source,
                                     [](const Pair& pair, int id) { return pair.first < id; });
    return position != m_Pairs.end() && position->first == source ? position->second : 0;
}

int RemapFunctorTempRemapTable::GenerateInstanceID(int instanceID, int)
{
    const int clone = m_Table.Find(instanceID);
    // An ID outside the table belongs to an object that was not cloned, so the clone goes on
    // referring to the same object as the source. With the pair 10 -> 50, ID 10 becomes 50 and ID
    // 99 stays 99.
    return clone != 0 ? clone : instanceID;
}

Object* CloneObjectCore(Object& source, TempRemapTable& table)
{
    CollectObjectsToClone(source, table);

    BlockMemoryCacheWriter writer(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    RemapPPtrTransfer remap(kTransferDuplicate, true);
    remap.SetGenerateIDFunctor(&functor);
    // Runs in ascending source ID, not in hierarchy order; objects that have gone since collection
    // are skipped.
    for (const TempRemapTable::Pair& pair : table.Pairs())
    {
        Object* original = InstanceIDToObjectNoLoad(pair.first);
        Object* clone = InstanceIDToObjectNoLoad(pair.second);
        if (original == nullptr || clone == nullptr)
            continue;

        // Every object overwrites the bytes of the one before.
        BinaryWriteTransfer write(kTransferDuplicate);
        write.GetCursor().Begin(writer);
        original->TransferWrite(write);
        const std::size_t size = write.GetCursor().GetPosition();
        write.GetCursor().Complete();

        // The read is bounded by this object's size because the blocks may still hold the tail of
        // a longer one: after 900 bytes and then 200, only the first 200 are current.
        MemoryCacherReadBlocks reader(writer.GetBlocks(), static_cast<int>(size), writer.GetCacheSize());
        BinaryReadTransfer read(kTransferDuplicate);
        read.GetCursor().Begin(reader, 0, size);
        clone->TransferRead(read);

        // Must follow the read, which has just filled the clone with the source's own reference
        // IDs.
        clone->TransferRemapPPtr(remap);
    }
    // Looks up the object that was asked for: a component source yields its component clone, not
    // the cloned game object.
    return InstanceIDToObjectNoLoad(table.Find(source.GetInstanceID()));
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    Object* clone = CloneObjectCore(source, table);
    if (clone)
        AppendCloneSuffix(*clone);
    AwakeClonedObjects(table);
    return clone;
}

Object* InstantiateObjectWithTable(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                   TempRemapTable& table)
{
    Object* clone = CloneObjectCore(source, table);
    if (clone == nullptr)
        return nullptr;
    Transform* transform = TransformOfClone(*clone);
    AppendCloneSuffix(*clone);
    if (transform)
    {
        // A RectTransform is awoken here before it is placed, and once more with the rest of the
        // table in AwakeClonedObjects.
        if (transform->GetClassID() == kRectTransformClassID)
            transform->AwakeAfterLoad(kAwakeDefault);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* clone = InstantiateObjectWithTable(source, position, rotation, table);
    AwakeClonedObjects(table);
    return clone;
}

void AwakeClonedObjects(const TempRemapTable& table)
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.Pairs().size());
    // The queue is filled completely before anything awakes, so the awake order comes from the
    // queue and not from the table's ID order.
    for (const TempRemapTable::Pair& pair : table.Pairs())
    {
        if (Object* clone = InstanceIDToObjectNoLoad(pair.second))
        {
            clone->SetHideFlags(0);
            queue.Add(*clone);
        }
    }
    queue.AwakeInQueueOrder(kAwakeCreatedOrCloned);
}

} // namespace Orvex
