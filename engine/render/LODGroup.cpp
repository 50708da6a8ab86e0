/*
 * Keeps a group's place in the LOD manager and marks the scene nodes of its renderers with the
 * group index and level bits. Registration first obtains an index, then claims the renderers, so
 * the stamps carry the right number; unregistration runs in the reverse order. Setters that change
 * the levels or the enabled state take the group out and put it back if it was in. When the
 * manager moves a record, SetLODGroupIndex stamps the claimed renderers again.
 */
#include "engine/render/LODGroup.h"

#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/LODGroupManager.h"
#include "engine/render/RendererScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Orvex
{
namespace
{
void StampNode(BaseRenderer& renderer, int index, int mask)
{
    const int handle = renderer.GetSceneHandle();
    RendererScene& scene = GetRendererScene();
    if (handle < 0 || handle >= scene.GetNodeCount())
        return;
    SceneNode& node = scene.GetNode(handle);
    node.lodGroupIndex = index;
    node.lodMask = mask;
}

BaseRenderer* AsRenderer(const PPtr<Component>& reference)
{
    return dynamic_cast<BaseRenderer*>(reference.Get());
}
} // namespace

// The index and the claimed renderers are left out: they are rebuilt by registration after
// loading.
template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint", kMetaCompactValue);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(LODGroup)

LODGroup::LODGroup(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

LODGroup::~LODGroup()
{
    // The manager's record and the claimed renderers hold plain pointers to this group, which must
    // be cleared before it is gone.
    Unregister();
}

void LODGroup::InitializeClass()
{
    RegisterMessageHandler<LODGroup, &LODGroup::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

void LODGroup::ResetFromOwner()
{
    for (float height : {0.6f, 0.3f, 0.1f})
    {
        LOD lod;
        lod.screenRelativeHeight = height;
        m_LODs.push_back(lod);
    }
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > static_cast<size_t>(kMaximumLODLevels))
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loading can replace the levels of a group that is already registered, so the old claims go
    // first; an inactive object then stays unregistered.
    Unregister();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        Register();
}

void LODGroup::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Unregister();
}

void LODGroup::SetLODs(const std::vector<LOD>& lods)
{
    // Remembered before Unregister resets the index to -1; a group that was out stays out, and one
    // that was in uses the new levels at once.
    const bool registered = m_LODGroupIndex != -1;
    Unregister();
    m_LODs = lods;
    CheckConsistency();
    if (registered)
        Register();
}

void LODGroup::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    const bool registered = m_LODGroupIndex != -1;
    Unregister();
    m_Enabled = enabled;
    if (registered)
        Register();
}

void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    for (BaseRenderer* renderer : m_Claimed)
    {
        int unused = 0, mask = 0;
        GetLODGroupAndMask(*renderer, unused, mask);
        // An index of -1 is stamped as 0, the same value UnregisterRenderers leaves on a node.
        StampNode(*renderer, std::max(index, 0), mask);
    }
}

void LODGroup::ComputeWorldPointAndSize(Vector3f& point, float& size)
{
    Transform& transform = *QueryTransform();
    point = transform.TransformPoint(m_LocalReferencePoint);
    const Matrix4x4f& m = transform.GetLocalToWorldMatrix();
    // The longest axis sets the size: scale (1, 2, 3) with m_Size 2 gives 6.
    float largest = 0.0f;
    for (int column = 0; column < 3; ++column)
    {
        const float x = m.Get(0, column), y = m.Get(1, column), z = m.Get(2, column);
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    size = m_Size * largest;
}

// Expects an unregistered group, as a second call would add a second record for it. Without a
// manager or transform the index stays -1.
void LODGroup::Register()
{
    LODGroupManager* manager = GetLODGroupManager();
    if (manager == nullptr || QueryTransform() == nullptr)
        return;
    // A disabled group takes index 0 and no record of its own, yet still claims its renderers.
    if (m_Enabled)
    {
        Vector3f point;
        float size = 0.0f;
        ComputeWorldPointAndSize(point, size);
        manager->AddLODGroup(*this, point, size);
    }
    else
        m_LODGroupIndex = 0;
    RegisterRenderers();
}

void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    // The claims go first: RemoveLODGroup ends by setting the index to -1, which would otherwise
    // stamp every claimed renderer again.
    UnregisterRenderers();
    LODGroupManager* manager = GetLODGroupManager();
    if (m_LODGroupIndex != 0 && manager != nullptr)
        manager->RemoveLODGroup(*this);
    m_LODGroupIndex = -1;
}

void LODGroup::RegisterRenderers()
{
    for (size_t level = 0; level < m_LODs.size(); ++level)
    {
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            BaseRenderer* renderer = AsRenderer(entry.renderer);
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                m_Claimed.push_back(renderer);
                StampNode(*renderer, m_LODGroupIndex, 1 << level);
            }
            else if (owner != this)
            {
                // The first group to claim a renderer keeps it; this one leaves the node alone and
                // warns.
                char message[512];
                std::snprintf(message, sizeof message,
                              "Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                              entry.renderer->GetName(), GetName(), owner->GetName());
                WarningStringObject(message, entry.renderer.GetInstanceID());
            }
            else
            {
                // This group lists the renderer more than once, so the mask is rebuilt from all
                // levels: in levels 0 and 2 it is stamped 1 first and 1 | 4 = 5 here.
                int index = 0, mask = 0;
                GetLODGroupAndMask(*renderer, index, mask);
                StampNode(*renderer, m_LODGroupIndex, mask);
            }
        }
    }
}

void LODGroup::UnregisterRenderers()
{
    for (BaseRenderer* renderer : m_Claimed)
    {
        renderer->SetLODGroup(nullptr);
        StampNode(*renderer, 0, 0);
    }
    m_Claimed.clear();
}

void LODGroup::RemoveRenderer(BaseRenderer& renderer)
{
    // The last entry fills the hole, which works because the order of claims carries no meaning.
    // The scene node is not stamped.
    auto it = std::find(m_Claimed.begin(), m_Claimed.end(), &renderer);
    if (it == m_Claimed.end())
        return;
    *it = m_Claimed.back();
    m_Claimed.pop_back();
    renderer.SetLODGroup(nullptr);
}

void LODGroup::GetLODGroupAndMask(BaseRenderer& renderer, int& index, int& mask) const
{
    mask = 0;
    for (size_t level = 0; level < m_LODs.size(); ++level)
    {
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            if (AsRenderer(entry.renderer) == &renderer)
                mask |= 1 << level;
        }
    }
    index = m_LODGroupIndex;
}

void LODGroup::OnTransformChanged(MessageData& data)
{
    LODGroupManager* manager = GetLODGroupManager();
    if (m_LODGroupIndex <= 0 || manager == nullptr)
        return;
    Vector3f point;
    float size = 0.0f;
    ComputeWorldPointAndSize(point, size);
    // Switch distances depend on the world size, so a change of scale rebuilds the whole record;
    // otherwise the new point is enough.
    if ((data.GetInt() & kScaleChanged) != 0)
        manager->SetLODGroupRecord(m_LODGroupIndex, *this, point, size);
    else
        manager->SetReferencePoint(m_LODGroupIndex, point);
}

} // namespace Orvex
