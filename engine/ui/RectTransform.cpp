/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle in the parent's space,
 * writes the pivot's place to the local position and keeps the rectangle relative to that pivot in
 * m_Rect. The setters lead through SetIfChanged to UpdateRectAndNotify, which recomputes this
 * rectangle and goes down into the children as long as rectangles change. In the other direction,
 * a local position set from outside arrives in OnTransformChanged and becomes a new anchored
 * position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/MonoManager.h"
#include "engine/transfer/FieldRenaming.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/UIMessages.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace UI
{
namespace
{
// The component itself is being removed (not its game object).
constexpr auto kDeactivateRemovingComponent = static_cast<DeactivateOperation>(2);

void SendToComponents(Transform& transform, const MessageIdentifier& message)
{
    if (GameObject* gameObject = transform.GetGameObjectPtr())
    {
        MessageData empty;
        gameObject->SendMessageAny(message, empty);
    }
}
} // namespace

// The absolute term rules up to a magnitude of 80, the relative one above it: near 1000, values
// closer than about 0.001 count as equal. A NaN never compares as equal, so it counts as a change.
bool NearlyEqual(float a, float b)
{
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
}

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode)
{
    SetNotifyTransformChanged(true);
}

// The five layout inputs are transferred but m_Rect is not, because AwakeAfterLoad derives it
// again.
template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin", kMetaCompactValue);
    transfer.Transfer(m_AnchorMax, "m_AnchorMax", kMetaCompactValue);
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition", kMetaCompactValue);
    transfer.Transfer(m_SizeDelta, "m_SizeDelta", kMetaCompactValue);
    transfer.Transfer(m_Pivot, "m_Pivot", kMetaCompactValue);
}

ORVEX_IMPLEMENT_CLASS(RectTransform)

void RectTransform::InitializeClass()
{
    RegisterFieldRenaming("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler<RectTransform, &RectTransform::OnTransformChanged>(kTransformChanged, kMessageInt);
}

void RectTransform::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    UpdateRectAndNotify();
    InvokeReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Super::Reset();
    m_AnchorMin = m_AnchorMax = m_Pivot = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
}

// A 200 by 100 pixel sprite at 100 pixels per unit gives the size (2, 1). With bounds centred on
// (0.5, 0) and extents (1, 0.5), the pivot becomes (0.25, 0.5). Without a sprite renderer nothing
// changes.
void RectTransform::ResetFromOwner()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    bool hasRenderer = false;
    Sprite* sprite = FindSiblingSprite(*gameObject, &hasRenderer);
    if (!hasRenderer)
        return;
    if (sprite == nullptr)
    {
        SetSizeDelta(Vector2f(1.0f, 1.0f));
        return;
    }
    const Rectf& rect = sprite->GetRect();
    const Vector2f size(rect.width / sprite->GetPixelsToUnits(), rect.height / sprite->GetPixelsToUnits());
    SetSizeDelta(size);
    // A zero side would divide by zero below, so the pivot is then left as it was.
    if (size.x != 0.0f && size.y != 0.0f)
    {
        const AABB bounds = sprite->GetBounds();
        SetPivot(Vector2f(-(bounds.m_Center.x - bounds.m_Extent.x) / size.x,
                          -(bounds.m_Center.y - bounds.m_Extent.y) / size.y));
    }
}

void RectTransform::WantedMessagesChanged(int)
{
    // Asked for again whatever the mask says, because OnTransformChanged depends on these
    // notifications.
    SetNotifyTransformChanged(true);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (operation == kDeactivateRemovingComponent)
    {
        MessageData empty;
        BroadcastMessageToHierarchy(kRectTransformRemoved, empty);
    }
    InvokeReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    // All zeros double as the mark for "not computed yet", so a rectangle that really is all zero
    // is recomputed on each call. This getter can therefore move the local position, but it sends
    // no dimensions message.
    if (m_Rect.x == 0.0f && m_Rect.y == 0.0f && m_Rect.width == 0.0f && m_Rect.height == 0.0f)
        UpdateRect();
    return m_Rect;
}

void RectTransform::SetIfChanged(Vector2f& field, const Vector2f& value)
{
    if (NearlyEqual(field.x, value.x) && NearlyEqual(field.y, value.y))
        return;
    field = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetIfChanged(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetIfChanged(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetIfChanged(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetIfChanged(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetIfChanged(m_Pivot, value);
}

Rectf RectTransform::GetParentRect()
{
    Transform* parent = GetParent();
    if (parent == nullptr || !parent->IsDerivedFrom(kRectTransformClassID))
        return Rectf{};
    return static_cast<RectTransform*>(parent)->GetRect();
}

// The anchors pick a span of the parent and the size delta is added to its length. For a parent
// with x -100 and width 200, anchors 0 and 1, anchored x 10, size delta -20 and pivot 0.5, the
// result is x = -100 + 10 + 10 = -80 and width = 200 - 20 = 180.
Rectf RectTransform::CalculateParentSpaceRect()
{
    const Rectf parent = GetParentRect();
    const float minX = parent.x + parent.width * m_AnchorMin.x;
    const float maxX = parent.x + parent.width * m_AnchorMax.x;
    const float minY = parent.y + parent.height * m_AnchorMin.y;
    const float maxY = parent.y + parent.height * m_AnchorMax.y;
    return Rectf{minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                 minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y, (maxX - minX) + m_SizeDelta.x,
                 (maxY - minY) + m_SizeDelta.y};
}

Vector3f RectTransform::CalculatePivotPosition()
{
    const Rectf r = CalculateParentSpaceRect();
    return Vector3f(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
}

int RectTransform::UpdateRect()
{
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f p(r.x + r.width * m_Pivot.x, r.y + r.height * m_Pivot.y, GetLocalPosition().z);
    int result = 0;
    const Vector3f& local = GetLocalPosition();
    if (p.x != local.x || p.y != local.y || p.z != local.z)
    {
        // The layout's own move: the handler ignores it through bit 0x40.
        SetLocalPositionIfChanged(p);
        SendTransformChanged(kPositionChanged | kChangedAfterLoad);
        result |= kLocalPositionChanged;
    }
    // Relative to the pivot, so a plain move normally leaves this value as it was and does not set
    // kRectChanged. The children need no visit then, since their positions are relative to this
    // transform.
    const Rectf local2D{r.x - p.x, r.y - p.y, r.width, r.height};
    if (!(local2D == m_Rect))
    {
        m_Rect = local2D;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateRectAndNotify()
{
    if ((UpdateRect() & kRectChanged) == 0)
        return;
    UpdateChildRects(*this);
    SendToComponents(*this, kRectTransformDimensionsChange);
}

// The parent's own rectangle must be up to date before this call, because each child's UpdateRect
// reads it. The descent stops at a child that is not a rect transform, even if rect transforms lie
// below it.
void UpdateChildRects(Transform& transform)
{
    const int count = transform.GetChildrenCount();
    for (int i = 0; i < count; ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr || !child->IsDerivedFrom(kRectTransformClassID))
            continue;
        if ((static_cast<RectTransform*>(child)->UpdateRect() & RectTransform::kRectChanged) == 0)
            continue;
        UpdateChildRects(*child);
        SendToComponents(*child, kRectTransformDimensionsChange);
    }
}

void RectTransform::OnTransformChanged(MessageData& data)
{
    const int mask = static_cast<int>(data.data);
    if (mask & kParentChanged)
    {
        UpdateRectAndNotify();
        return;
    }
    // Bits outside these three do not matter, so a position change combined with other changes
    // still passes.
    if ((mask & (kPositionChanged | kChangedAfterLoad | kSiblingOrderChanged)) != kPositionChanged)
        return;
    // Adds the gap between the actual and the computed pivot place to the anchored position: with
    // a computed place of 40, an anchored x of 10 and a local x of 55, the new value is 55 + 10 -
    // 40 = 25.
    const Rectf r = CalculateParentSpaceRect();
    const Vector3f& local = GetLocalPosition();
    SetAnchoredPosition(Vector2f(local.x + m_AnchoredPosition.x - (r.x + r.width * m_Pivot.x),
                                 local.y + m_AnchoredPosition.y - (r.y + r.height * m_Pivot.y)));
}

void RectTransform::SaveWorldLayout()
{
    m_SavedRect = GetRect();
    m_SavedPosition = GetPosition();
}

void RectTransform::RestoreWorldLayout()
{
    // Measures the rectangle under the present parent first. Width is anchor span plus size delta,
    // so adding the missing width restores it: saved 180 against 280 now turns a delta of -20 into
    // -120.
    UpdateRect();
    m_SizeDelta.x += m_SavedRect.width - m_Rect.width;
    m_SizeDelta.y += m_SavedRect.height - m_Rect.height;
    // The resize can shift the pivot's place, so the position error is measured only after this
    // second update.
    UpdateRect();
    const Vector3f d = m_SavedPosition - GetPosition();
    Transform* parent = GetParent();
    const Matrix4x4f m = (parent ? parent : this)->GetWorldToLocalMatrix();
    // The offset is a difference of two points, so only the rotation and scale part of the matrix
    // applies and its translation is left out.
    m_AnchoredPosition.x += d.x * m.m_Data[0] + d.y * m.m_Data[4] + d.z * m.m_Data[8];
    m_AnchoredPosition.y += d.x * m.m_Data[1] + d.y * m.m_Data[5] + d.z * m.m_Data[9];
    UpdateRectAndNotify();
}

// A copied local position moves the anchored position with it.
void RectTransform::SetPosition2D(float x, float y)
{
    const Vector3f& local = GetLocalPosition();
    SetLocalPosition(Vector3f(x, y, local.z));
}

void RectTransform::InvokeReapplyDrivenProperties()
{
    if (GetMonoManagerPtr() == nullptr)
        return;
    ScriptingClassPtr klass = GetBuiltinScriptingClass("RectTransform", true);
    if (klass == nullptr)
        return;
    void* arguments[] = {ScriptingWrapperFor(this)};
    CallStaticScriptMethod(klass, "SendReapplyDrivenProperties", arguments);
}

} // namespace UI

} // namespace Orvex
