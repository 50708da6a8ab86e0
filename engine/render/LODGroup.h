#pragma once

// Up to eight levels of detail, each a list of renderers and the screen
// height below which the level stops being used. The group keeps a record
// in the LOD group manager (world point and size) and stamps its index and
// each renderer's level bits on the renderers' scene nodes, so culling can
// drop the renderers of the levels a camera does not show.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"

#include <vector>

namespace Orvex
{
class BaseRenderer;

class LODGroup : public Component
{
    ORVEX_OBJECT_CLASS(LODGroup, Component, kLODGroupClassID)
public:
    struct LODRenderer
    {
        PPtr<Component> renderer;
        static const char* GetTypeString() { return "LODRenderer"; }
        static constexpr bool kMayContainReferences = true;
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(renderer, "renderer");
        }
    };
    struct LOD
    {
        float screenRelativeHeight = 0.0f;
        std::vector<LODRenderer> renderers;
        static const char* GetTypeString() { return "LOD"; }
        static constexpr bool kMayContainReferences = true;
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
            transfer.Transfer(renderers, "renderers");
        }
    };

    LODGroup(MemoryLabel label, ObjectCreationMode mode);
    ~LODGroup() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    // Three levels at 0.6, 0.3 and 0.1 of the screen height, without renderers.
    void ResetFromOwner() override;

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    // Takes effect at the next registration.
    void SetLODs(const std::vector<LOD>& lods);
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    void SetSize(float size) { m_Size = size; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    // -1 unregistered, 0 registered while disabled (the dummy record).
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    void SetLODGroupIndex(int index);

    void Register();
    void Unregister();
    // The renderer goes away: forget it without touching it.
    void RemoveRenderer(BaseRenderer& renderer);
    // This group's index and the levels that list the renderer.
    void GetLODGroupAndMask(BaseRenderer& renderer, int& index, int& mask) const;

private:
    void RegisterRenderers();
    void UnregisterRenderers();
    void ComputeWorldPointAndSize(Vector3f& point, float& size);
    void OnTransformChanged(MessageData& data);

    Vector3f m_LocalReferencePoint{0, 0, 0};
    float m_Size = 1.0f;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<LOD> m_LODs;
    bool m_Enabled = true;
    int m_LODGroupIndex = -1;
    std::vector<BaseRenderer*> m_Claimed;
};

} // namespace Orvex
