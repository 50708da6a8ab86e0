#pragma once

// The transform of every UI object: a rectangle laid out inside the parent's
// rectangle by two anchors, a pivot, an anchored position and a size delta.
// The rectangle and the ordinary local position are kept in step, so systems
// that only know transforms see the laid-out place. Size changes reach the
// object's components as "OnRectTransformDimensionsChange", deepest first.
// Updates stop early: nearly equal input is ignored and children are only
// visited when their parent's size changed.

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/scene/Transform.h"

namespace Orvex
{
namespace UI
{
// |b - a| below a relative 1e-6 or an absolute 8e-5.
bool NearlyEqual(float a, float b);

class RectTransform : public Transform
{
    ORVEX_OBJECT_CLASS(RectTransform, Transform, kRectTransformClassID)
public:
    enum UpdateResult : int
    {
        kLocalPositionChanged = 1,
        kRectChanged = 2,
    };

    RectTransform(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Takes the size of a sibling sprite-rendering component's sprite, its pivot on the sprite's origin.
    void ResetFromOwner() override;
    void WantedMessagesChanged(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // Fills the cache on first use (all four values zero).
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    Rectf CalculateParentSpaceRect();
    Vector3f CalculatePivotPosition();
    int UpdateRect();
    void UpdateRectAndNotify();

    // The rect transform keeps no driving object and no driven properties.
    Object* GetDrivenByObject() const { return nullptr; }
    void SetDrivenByObject(Object*) {}
    int GetDrivenProperties() const { return 0; }
    void SetDrivenProperties(int) {}
    void InvokeReapplyDrivenProperties();

protected:
    void SaveWorldLayout() override;
    void RestoreWorldLayout() override;
    void SetPosition2D(float x, float y) override;

private:
    void OnTransformChanged(MessageData& data);
    void SetIfChanged(Vector2f& field, const Vector2f& value);
    Rectf GetParentRect();

    Rectf m_Rect;
    Vector2f m_AnchorMin{0.5f, 0.5f};
    Vector2f m_AnchorMax{0.5f, 0.5f};
    Vector2f m_AnchoredPosition{0.0f, 0.0f};
    Vector2f m_SizeDelta{100.0f, 100.0f};
    Vector2f m_Pivot{0.5f, 0.5f};
    // Kept across a re-parenting that keeps world values.
    Vector3f m_SavedPosition;
    Rectf m_SavedRect;
};

// Rect updates of the children, each after its own descendants.
void UpdateChildRects(Transform& transform);

} // namespace UI

} // namespace Orvex
