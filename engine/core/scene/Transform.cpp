/*
 * Maintains the scene tree, in which a transform refers to its parent and keeps an ordered list of
 * children, and both sides have to agree. For loaded data, Transfer reads the links,
 * CheckConsistency repairs values and links, and AwakeAfterLoad then drops cached matrices and
 * announces changes. SetParent is the run-time way to move a transform: it relinks both sides and
 * sends messages before and after. The upward walks end only because the links form no cycle,
 * which the repair and SetParent both guard. Path lookup combines child names here with the lists
 * of active game objects.
 */
#include "engine/core/scene/Transform.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Orvex
{
using Orvex::GameObject;

namespace
{
constexpr int kMaxFindDepth = 2000;
// Counts the Find calls now on the stack, including those reached through an absolute path, so
// that a very long path ends in null instead of exhausting the stack.
int gFindDepth = 0; // main thread only

// Infinity and NaN both have all eight exponent bits set, so one bit test catches them. It does
// not depend on float comparisons, which fast-math settings may optimise away.
bool IsFinite(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) != 0x7F800000u;
}

void SendToGameObject(Transform& transform, const MessageIdentifier& message)
{
    if (GameObject* gameObject = transform.GetGameObjectPtr())
    {
        MessageData empty;
        gameObject->SendMessageAny(message, empty);
    }
}
} // namespace

Transform::Transform(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    // The scale is zero until Reset, a read or a setter fills it; Reset gives 1, 1, 1.
    m_LocalScale = Vector3f(0.0f, 0.0f, 0.0f);
    m_CachedWorldMatrix.SetIdentity();
}

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kMetaSettingsField);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kMetaSettingsField);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kMetaSettingsField);
    // A duplicate does not take over the links, since they would name the original's parent and
    // children.
    if ((transfer.GetFlags() & kTransferDuplicate) == 0)
    {
        transfer.Transfer(m_Children, "m_Children", kMetaHierarchyLink | kMetaStrongReference | kMetaInternalField);
        transfer.Transfer(m_Father, "m_Father", kMetaHierarchyLink | kMetaInternalField);
    }
    // The scale kind is derived from the scale and not stored, so it has to be worked out again
    // after each read.
    if constexpr (TransferFunction::kIsReading)
        UpdateLocalScaleKind();
}

ORVEX_IMPLEMENT_CLASS(Transform)

// --- Object and component operations -----------------------------------------

void Transform::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Every repair of the loaded objects has run: a transform still without a
    // game object is taken out of the hierarchy, which every walk would meet it in.
    if ((mode & kAwakeFromFile) != 0 && GetGameObjectPtr() == nullptr && (GetParent() || GetChildrenCount() > 0))
    {
        ErrorStringObject("Transform has no game object; it is taken out of its hierarchy", GetInstanceID());
        DetachFromHierarchy();
    }
    InvalidateCachesRecursive();
    // Objects read from a file announce nothing: their hierarchy arrives complete.
    if ((mode & kAwakeFromFile) == 0)
    {
        UpdateLocalScaleKind();
        SendTransformChanged(kPositionRotationScaleChanged | kChangedAfterLoad);
    }
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateLocalScaleKind();
    // Only the local values are put back; the parent and the children stay as they are.
    m_CacheValid = false;
    m_HasChanged = true;
    if (GetGameObjectPtr())
        SendTransformChanged(kPositionRotationScaleChanged);
}

int Transform::QueryWantedMessages()
{
    GameObject* gameObject = GetGameObjectPtr();
    // Asks for transform-changed messages only if something on the game object handles them.
    // WantedMessagesChanged keeps the answer as a flag.
    return gameObject && gameObject->WillHandleMessage(kTransformChanged) ? kWantsTransformChanged : 0;
}

void Transform::WantedMessagesChanged(int mask)
{
    m_NotifyTransformChanged = (mask & kWantsTransformChanged) != 0;
}

// The order matters: values first, then references of the wrong class, then a parent link that
// closes a cycle, then agreement between parent and child lists. The later steps follow the links,
// so they need the earlier ones done.
void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                       &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                       &m_LocalScale.y,    &m_LocalScale.z};
    for (float* value : values)
    {
        if (!IsFinite(*value))
            *value = 0.0f;
    }
    // Non-finite parts are already zero here, so a rotation made up only of them has length 0 and
    // becomes the identity. Otherwise it is scaled to unit length: (0, 0, 0, 2) becomes (0, 0, 0,
    // 1).
    const float length = std::sqrt(Dot(m_LocalRotation, m_LocalRotation));
    if (length < 1e-5f)
        m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    else
        m_LocalRotation = Quaternionf(m_LocalRotation.x / length, m_LocalRotation.y / length,
                                      m_LocalRotation.z / length, m_LocalRotation.w / length);

    // References read from data that name an object of another class are
    // dropped before anything uses them as transforms.
    auto isTransformOrMissing = [](int instanceID)
    {
        // A reference to an object that cannot be found is let through at this point; for
        // children, the loop at the end reports and removes it.
        Object* object = InstanceIDToObject(instanceID);
        return object == nullptr || CheckReferenceClass(object, kTransformClassID) != nullptr;
    };
    if (m_Father.IsUnresolved() && !isTransformOrMissing(m_Father.GetInstanceID()))
        m_Father = nullptr;
    std::erase_if(m_Children, [&](const LazyObjectRef<Transform>& child)
                  { return child.IsUnresolved() && !isTransformOrMissing(child.GetInstanceID()); });

    // Damaged data may give a transform one of its own children as its
    // parent: every walk of the hierarchy would then go round for ever.
    if (GetParent() != nullptr && ParentLinkClosesCycle())
    {
        const GameObject* gameObject = GetGameObjectPtr();
        ErrorStringObject(("Transform of \"" + std::string(gameObject != nullptr ? gameObject->GetName() : "") +
                           "\" (instance " + std::to_string(GetInstanceID()) +
                           "): its parent link closes a cycle in its hierarchy; the link is dropped")
                              .c_str(),
                          GetInstanceID());
        // The parent's list has to be cleaned while m_Father still names it.
        GetParent()->EraseChild(*this);
        m_Father = nullptr;
    }
    if (Transform* parent = GetParent())
    {
        // The child's own parent link is trusted over the parent's list: if the parent does not
        // list this transform, it is appended as the last child.
        auto& siblings = parent->m_Children;
        if (std::none_of(siblings.begin(), siblings.end(),
                         [&](const LazyObjectRef<Transform>& ref) { return ref.Get() == this; }))
            siblings.push_back(this);
    }

    // The index moves on only when a child is kept, because erasing brings the next entry to the
    // same position.
    for (std::size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The child names a different parent, and its link decides, so the entry goes from this
        // list and the child is left alone.
        if (child->GetParent() != this)
        {
            m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(i));
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        // Keeps the first occurrence and its place: A, B, A becomes A, B.
        const auto firstLater = m_Children.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        const auto kept = std::remove_if(firstLater, m_Children.end(),
                                         [&](const LazyObjectRef<Transform>& ref) { return ref.Get() == child; });
        if (kept != m_Children.end())
        {
            m_Children.erase(kept, m_Children.end());
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child->GetInstanceID());
        }
        ++i;
    }
}

// --- Hierarchy ---------------------------------------------------------------------

Transform* Transform::GetChild(int index) const
{
    // Null means either an index out of range or a reference that does not resolve, so callers
    // have to test the result even inside a counted loop.
    if (index < 0 || index >= GetChildrenCount())
        return nullptr;
    return m_Children[index].Get();
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return *root;
}

bool Transform::ParentLinkClosesCycle() const
{
    // A loop above this transform that does not pass through it ends the
    // walk when a second walk at half the pace meets the first (its own
    // transforms drop their links); one through it reaches it first.
    const Transform* slow = this;
    // The slow walk moves on every second step. If the parent P and its parent Q name each other,
    // the fast walk goes P, Q, P, Q while the slow one reaches P and then Q, where they meet and
    // the answer is false. Without a loop the fast walk stays ahead and runs out at the root.
    bool stepSlow = false;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        if (t == this)
            return true;
        if (stepSlow && (slow = slow->GetParent()) == t)
            return false;
        stepSlow = !stepSlow;
    }
    return false;
}

bool Transform::IsChildOf(const Transform& other) const
{
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->GetParent())
    {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetDepth() const
{
    // A root has depth 0 and its direct children have depth 1.
    int depth = 0;
    for (const Transform* t = GetParent(); t; t = t->GetParent())
        ++depth;
    return depth;
}

int Transform::GetSiblingIndex() const
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return 0;
    for (int i = 0; i < parent->GetChildrenCount(); ++i)
    {
        if (parent->m_Children[i].Get() == this)
            return i;
    }
    // Also reached when the parent does not list this transform, so 0 alone does not prove that it
    // is the first child.
    return 0;
}

void Transform::RemoveFromParentChildList()
{
    if (Transform* parent = GetParent())
        parent->EraseChild(*this);
}

void Transform::DetachFromHierarchy()
{
    if (Transform* parent = GetParent())
        parent->EraseChild(*this);
    m_Father = nullptr;
    // Resolving a child may load it, and its repair may add it back here.
    while (!m_Children.empty())
    {
        ChildList children;
        // The list is moved out before its entries are resolved, so an entry added to m_Children
        // meanwhile cannot disturb the inner loop. The outer loop then takes it out as well.
        children.swap(m_Children);
        for (const LazyObjectRef<Transform>& ref : children)
        {
            Transform* child = ref.Get();
            // A child that already names another parent keeps that link.
            if (child != nullptr && child->GetParent() == this)
                child->m_Father = nullptr;
        }
    }
}

void Transform::EraseChild(Transform& child)
{
    // Removes the first match, keeps the order of the rest and leaves the child's parent link to
    // the caller. A child that is not listed changes nothing.
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it)
    {
        if (it->Get() == &child)
        {
            m_Children.erase(it);
            return;
        }
    }
}

// Returns false with nothing changed if either object is being destroyed, either parent is being
// activated or deactivated, or the move would close a cycle. A null parent makes this transform a
// root. Naming the current parent again still does the whole move and puts the transform last
// among its siblings.
bool Transform::SetParent(Transform* newParent, SetParentMode mode)
{
    GameObject* self = GetGameObjectPtr();
    GameObject* newParentObject = newParent ? newParent->GetGameObjectPtr() : nullptr;
    if ((self && self->IsDestroying()) || (newParentObject && newParentObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentObject = oldParent ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldParentObject && oldParentObject->IsActivating()) || (newParentObject && newParentObject->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          GetInstanceID());
        return false;
    }
    // Refuses this transform itself and its descendants as the new parent, since that would cut
    // the subtree off into a loop.
    for (Transform* t = newParent; t; t = t->GetParent())
    {
        if (t == this)
            return false;
    }

    // Sent after all refusals and before any link changes, so handlers still see the old hierarchy
    // and hear of no move that is then refused.
    SendBeforeParentChanged();

    // World values have to be taken before the links change, because afterwards they would be
    // worked out through the new parent.
    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    SaveWorldLayout();

    // Finds the old parent through m_Father, so it must run before that link is overwritten.
    RemoveFromParentChildList();
    if (newParent)
        newParent->m_Children.push_back(this);
    m_Father = newParent;

    int mask = kPositionRotationScaleChanged | kParentChanged;
    if (mode == kWorldPositionStays)
    {
        // Sets new local values that give the saved world pose under the new parent. With the pose
        // kept, the message below reports only the change of parent.
        SetPositionAndRotationSilently(worldPosition, worldRotation);
        SetWorldRotationAndScale(worldRotationAndScale);
        RestoreWorldLayout();
        mask = kParentChanged;
    }
    SendTransformChanged(mask);

    if (oldParent)
        SendToGameObject(*oldParent, kTransformChildrenChanged);
    if (newParent)
        SendToGameObject(*newParent, kTransformChildrenChanged);
    InvalidateCachesRecursive();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const bool tell = notify && GetGameObjectPtr();
    if (tell)
        SendBeforeParentChanged();
    parent->EraseChild(*this);
    if (tell)
    {
        SendTransformChanged(kParentChanged);
        SendToGameObject(*parent, kTransformChildrenChanged);
    }
}

void Transform::SetAsLastSibling()
{
    Transform* parent = GetParent();
    // An only child, or one already in last place, is left alone and no message goes out.
    if (parent == nullptr || parent->GetChildrenCount() < 2 || parent->m_Children.back().Get() == this)
        return;
    parent->EraseChild(*this);
    parent->m_Children.push_back(this);
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr || parent->GetChildrenCount() < 2 || parent->m_Children.front().Get() == this)
        return;
    parent->EraseChild(*this);
    parent->m_Children.insert(parent->m_Children.begin(), this);
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::SetSiblingIndex(int index)
{
    // The index is clamped: 0 or less means first, and the last position or beyond means last.
    if (index <= 0)
    {
        SetAsFirstSibling();
        return;
    }
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    if (index >= parent->GetChildrenCount() - 1)
    {
        SetAsLastSibling();
        return;
    }
    parent->EraseChild(*this);
    // The index counts positions after the removal, so it is the final place: moving A to 2 in A,
    // B, C, D gives B, C, A, D. The clamping above leaves only indices that are valid in the
    // shortened list.
    parent->m_Children.insert(parent->m_Children.begin() + index, this);
    SendTransformChanged(kSiblingOrderChanged);
}

void Transform::BroadcastMessageToHierarchy(const MessageIdentifier& message, MessageData& data)
{
    // The object is told before its descendants. Handlers may change the children, so the count is
    // read again on each pass and GetChild checks the range.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageAny(message, data);
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        if (Transform* child = GetChild(i))
            child->BroadcastMessageToHierarchy(message, data);
    }
}

void Transform::SendBeforeParentChanged()
{
    MessageData empty;
    BroadcastMessageToHierarchy(kBeforeTransformParentChanged, empty);
}

void Transform::InvalidateCachesRecursive()
{
    // Goes through the whole subtree without stopping at caches that are already invalid, because
    // a descendant may hold a valid one. The world matrix of each depends on all its ancestors.
    m_CacheValid = false;
    m_HasChanged = true;
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        if (Transform* child = GetChild(i))
            child->InvalidateCachesRecursive();
    }
}

// --- Paths ---------------------------------------------------------------------------

Transform* Transform::Find(const char* path)
{
    struct DepthGuard
    {
        DepthGuard() { ++gFindDepth; }
        ~DepthGuard() { --gFindDepth; }
    } guard;
    if (gFindDepth > kMaxFindDepth || path == nullptr)
        return nullptr;
    if (*path == '\0')
        return this;
    // Only a whole ".." segment means the parent; a name such as "..x" is matched as a child. For
    // "../Arm" the parent searches for "Arm", and at a root the result is null.
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/'))
    {
        Transform* parent = GetParent();
        if (path[2] == '\0' || parent == nullptr)
            return parent;
        return parent->Find(path + 3);
    }
    if (path[0] == '/')
        return FindActiveTransformByPath(path);

    const char* slash = std::strchr(path, '/');
    // For "Arm/Hand" the segment is the first 3 characters. Comparing lengths first keeps "Ar" or
    // "Arms" from matching.
    const std::size_t segmentLength = slash ? static_cast<std::size_t>(slash - path) : std::strlen(path);
    for (int i = 0; i < GetChildrenCount(); ++i)
    {
        Transform* child = GetChild(i);
        GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr)
            continue;
        const char* name = childObject->GetName();
        if (std::strlen(name) != segmentLength || std::memcmp(name, path, segmentLength) != 0)
            continue;
        if (slash == nullptr)
            return child;
        // Siblings may share a name, so if the rest of the path fails under this one, the search
        // tries the next.
        if (Transform* found = child->Find(slash + 1))
            return found;
    }
    return nullptr;
}

Transform* MatchGameObjectPath(const char* path, GameObject& gameObject, bool absolute)
{
    // The name must fill the whole first segment: "Foo" does not match "FooBar/x".
    const char* name = gameObject.GetName();
    const std::size_t length = std::strlen(name);
    // If the path is shorter than the name, strncmp already differs at its end, so path[length] is
    // not read beyond the terminator.
    if (std::strncmp(path, name, length) != 0 || (path[length] != '\0' && path[length] != '/'))
        return nullptr;
    Transform* transform = gameObject.QueryTransform();
    // An absolute path has to start at a root; a relative one may start at any depth.
    if (transform == nullptr || (absolute && transform->GetParent()))
        return nullptr;
    // With the name "Foo", the path "Foo/Bar" leaves "Bar" to search for, while "Foo" and "Foo/"
    // both mean the object itself.
    const char* rest = path + length;
    if (*rest == '/')
        ++rest;
    if (*rest == '\0')
        return gameObject.IsActiveInHierarchy() ? transform : nullptr;
    Transform* found = transform->Find(rest);
    // Find also returns inactive objects, so the result is tested again here.
    return found && found->IsActiveInHierarchy() ? found : nullptr;
}

Transform* FindActiveTransformByPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const bool absolute = path[0] == '/';
    if (absolute)
        ++path;
    if (*path == '\0')
        return nullptr;
    // Tagged objects are tried before untagged ones, and each list in order of activation, so
    // among objects with the same path a tagged one wins.
    for (auto* list : {&Orvex::GetTaggedActiveGameObjects(), &Orvex::GetUntaggedActiveGameObjects()})
    {
        for (auto* node = list->First(); node; node = list->Next(*node))
        {
            if (Transform* found = MatchGameObjectPath(path, *node->GetOwner(), absolute))
                return found;
        }
    }
    return nullptr;
}

GameObject* FindActiveGameObjectByPath(const char* path)
{
    Transform* found = FindActiveTransformByPath(path);
    return found ? found->GetGameObjectPtr() : nullptr;
}

} // namespace Orvex
