#pragma once

// The base of the cloth components: the settings every cloth shares, the
// conversion of a mesh into the buffers the kit cloth writes its results
// into (welded simulation vertices, and render copies when seams split
// vertices that share a position), the cooking of the kit's cloth mesh, the
// random acceleration of every fixed step, pausing (a count of reasons to
// sleep) and the bookkeeping of vertices the kit adds.

#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace platform::physics
{
class Cloth;
class ClothMesh;
class Scene;
struct ClothDesc;
} // namespace platform::physics

namespace Orvex
{
class Mesh;

class Cloth : public Behaviour
{
    ORVEX_OBJECT_CLASS(Cloth, Behaviour, kClothClassID)
public:
    Cloth(MemoryLabel label, ObjectCreationMode mode);
    ~Cloth() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Counts a disabled behaviour as one reason to pause.
    void SetEnabled(bool enabled);
    // Another reason to pause (an invisible renderer), or one reason fewer.
    void AddPause();
    void RemovePause();
    int GetPauseCount() const { return m_PauseCount; }

    virtual void UpdateMeshAfterSimulation();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    virtual void CreateCloth() = 0;
    virtual void DestroyCloth();

    // 1 when the mesh was converted, 0 when it cannot be.
    int FillClothMeshData(bool toWorld, bool forceWeldMap, int multiplier);
    platform::physics::ClothMesh* CookClothMesh(bool tearable);
    // The common descriptor fields; false when cooking failed.
    bool FillClothDesc(platform::physics::ClothDesc& desc, bool tearable);

    void SetBendingStiffness(float value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetStretchingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetDamping(float value);
    float GetDamping() const { return m_Damping; }
    void SetThickness(float value);
    float GetThickness() const { return m_Thickness; }
    void SetUseGravity(bool value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetSelfCollision(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetExternalAcceleration(const Vector3f& value);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetRandomAcceleration(const Vector3f& value);
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetMesh(Mesh* mesh);
    Mesh* GetMesh() const;

    platform::physics::Cloth* GetKitCloth() const { return m_KitCloth; }
    bool IsSleptByEngine() const { return m_SleptByEngine; }
    bool IsWakeNeeded() const { return m_WakeNeeded; }

    // The buffers (Algorithms of the mesh conversion); renderers read the current ones.
    std::uint32_t GetSimulationVertexCount() const { return m_SimulationVertexCount; }
    std::uint32_t GetKitVertexCount() const { return m_KitVertexCount; }
    void ClearKitVertexCount() { m_KitVertexCount = 0; }
    std::uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    std::uint32_t GetSimulationIndexCount() const { return m_SimulationIndexCount; }
    std::uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    const std::vector<Vector3f>& GetCurrentPositions() const { return *m_CurrentPositions; }
    const std::vector<Vector3f>& GetCurrentNormals() const { return *m_CurrentNormals; }
    const std::vector<std::uint16_t>& GetCurrentIndices() const { return *m_CurrentIndices; }
    const std::vector<std::uint16_t>& GetWeldMap() const { return m_WeldMap; }
    const std::vector<std::uint16_t>& GetSimulationIndices() const { return m_Indices; }
    const std::vector<Vector2f>& GetUV0() const { return m_UV0; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    std::vector<std::uint32_t>& GetColors() { return m_Colors; }

protected:
    // The setters' range rule: a value below 0 (at or below 0 when it must be
    // positive) or above upper (when upper is not negative) is reported with
    // the setter's line and clamped.
    static float ClampSetting(float value, bool positive, int lowLine, int highLine = -1, float upper = -1.0f);
    // Reads the kit's flag word and writes it back with the bit set or cleared.
    void SetKitFlag(std::uint32_t flag, bool on);
    void DrawRandomAcceleration(float out[3]);

    PPtr<Mesh> m_Mesh;
    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;
    platform::physics::Cloth* m_KitCloth = nullptr;
    platform::physics::Scene* m_KitScene = nullptr;
    int m_PauseCount = 0;
    bool m_SleptByEngine = false;
    bool m_WakeNeeded = false;
    std::uint32_t m_SimulationVertexCount = 0;
    std::uint32_t m_KitVertexCount = 0;
    std::uint32_t m_RenderVertexCount = 0;
    std::uint32_t m_SimulationIndexCount = 0;
    std::uint32_t m_KitIndexCount = 0;
    std::uint32_t m_RenderIndexCount = 0;
    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_RenderPositions;
    std::vector<Vector3f>* m_CurrentPositions = &m_Positions;
    std::vector<Vector3f> m_Normals;
    std::vector<Vector3f> m_RenderNormals;
    std::vector<Vector3f>* m_CurrentNormals = &m_Normals;
    std::vector<std::uint16_t> m_Indices;
    std::vector<std::uint16_t> m_RenderIndices;
    std::vector<std::uint16_t>* m_CurrentIndices = &m_Indices;
    std::vector<Vector4f> m_Tangents;
    std::vector<Vector2f> m_UV0;
    std::vector<Vector2f> m_UV1;
    std::vector<std::uint32_t> m_Colors;
    std::uint32_t m_KitParentIndexCount = 0;
    std::vector<std::uint16_t> m_ParentIndices;
    std::vector<std::uint16_t> m_WeldMap;
    ListNode<Behaviour> m_ManagerNode{this};
};

// The generator shared by every cloth's random acceleration; set back to its
// start each time a level finished loading.
std::uint32_t NextClothRandom();
void ResetClothRandom();
// u in [0, 1) from a drawn number, as the random accelerations use it.
float ClothRandomUnit(std::uint32_t number);

} // namespace Orvex
