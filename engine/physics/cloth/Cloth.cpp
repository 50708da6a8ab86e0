/*
 * Keeps the settings of a cloth, mirrors them into the simulated kit cloth, and handles its
 * pausing, waking and teardown. Setters store the value, forward it if a kit cloth exists, and
 * mark a wake that the next FixedUpdate carries out. AwakeAfterLoad decides whether the kit cloth
 * is created, kept or destroyed, and disabling or other pause reasons put it to sleep.
 * FillClothDesc and CookClothMesh read the buffers and counts that FillClothMeshData prepares, so
 * that conversion has to come first. All cloths draw their random acceleration from one shared
 * generator.
 */
#include "engine/physics/cloth/Cloth.h"

#include "engine/base/Log.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MemoryStream.h"
#include "engine/physics/PhysicsManager.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

#include <cstring>

namespace Orvex
{
namespace
{
using namespace platform::physics;

constexpr float kWakeCounter = 0.4f;

// The four words of an xorshift generator. They must not all be zero, or each further number would
// be zero too.
struct ClothRandomState
{
    std::uint32_t x, y, z, w;
};
constexpr ClothRandomState kClothRandomStart{1u, 0x6C078966u, 0x714ACB3Fu, 0xDBFFE6DCu};
ClothRandomState g_ClothRandom = kClothRandomStart;
} // namespace

// Mixes the oldest word into the newest and moves the others down one place. From x = 1, t is 1 ^
// 2048 = 2049. The state is shared, so a draw for one cloth shifts the numbers the next cloth
// gets.
std::uint32_t NextClothRandom()
{
    ClothRandomState& s = g_ClothRandom;
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

void ResetClothRandom()
{
    g_ClothRandom = kClothRandomStart;
}

float ClothRandomUnit(std::uint32_t number)
{
    // Keeps the low 23 bits, which a float holds exactly, and scales them down: 0 gives 0 and
    // 0x400000 gives about 0.5.
    return static_cast<float>(number & 0x7FFFFFu) * 1.1920930e-7f;
}

Cloth::Cloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

Cloth::~Cloth()
{
    // The kit cloth holds pointers into this object's buffers, so it is released before they go.
    // Leaving the manager's list keeps the manager from reaching a destroyed cloth.
    Cloth::DestroyCloth();
    m_ManagerNode.RemoveFromList();
}

template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    // The two booleans take less than a full word, so the stream is padded before the vectors. The
    // order of these transfers is the stored layout.
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Cloth)

void Cloth::InitializeClass()
{
    GetGlobalCallbackArrays()[kCallbackAfterLevelLoaded].Register(&ResetClothRandom);
}

void Cloth::CleanupClass()
{
    GetGlobalCallbackArrays()[kCallbackAfterLevelLoaded].Unregister(&ResetClothRandom);
}

void Cloth::Reset()
{
    Super::Reset();
    // Writes the fields directly, with the same values as the member initializers; a running kit
    // cloth does not hear of it here.
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f();
    m_RandomAcceleration = Vector3f();
}

void Cloth::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading wrote the fields behind the setters' backs. Passing each value through its own
    // setter clamps it and hands it to the kit cloth, even though the stored value compares equal.
    if (m_KitCloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetExternalAcceleration(m_ExternalAcceleration);
        SetRandomAcceleration(m_RandomAcceleration);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        DestroyCloth();
    else if (m_KitCloth != nullptr)
        m_WakeNeeded = true;
    else
        CreateCloth();
    // Runs after creation, so that a cloth made while disabled or paused is put to sleep at once.
    // Without a kit cloth the call does nothing.
    if (!GetEnabled() || m_PauseCount != 0)
        PauseSimulation();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    DestroyCloth();
}

void Cloth::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_ManagerNode, 0);
}

void Cloth::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_ManagerNode);
}

void Cloth::SetEnabled(bool enabled)
{
    // A repeated value must not reach the pause count, or one disable could be counted twice and
    // one enable would no longer undo it.
    if (enabled == GetEnabled())
        return;
    Behaviour::SetEnabled(enabled);
    if (enabled)
        RemovePause();
    else
        AddPause();
}

void Cloth::AddPause()
{
    // Counted even without a kit cloth, so that AwakeAfterLoad can apply the pause to one created
    // later.
    ++m_PauseCount;
    if (m_KitCloth != nullptr)
        PauseSimulation();
}

void Cloth::RemovePause()
{
    // Has to pair with an earlier AddPause. A cloth that is both disabled and invisible has count
    // 2: the first removal leaves 1 and it stays asleep, the second reaches 0 and resumes it.
    --m_PauseCount;
    if (m_KitCloth == nullptr)
        return;
    if (m_PauseCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    // A cloth that came to rest by itself is not marked as slept by the engine, so a later resume
    // leaves it at rest.
    if (m_KitCloth == nullptr || m_KitCloth->IsSleeping())
        return;
    m_SleptByEngine = true;
    m_KitCloth->PutToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_SleptByEngine)
        return;
    m_SleptByEngine = false;
    if (m_KitCloth != nullptr)
        m_KitCloth->WakeUp(kWakeCounter);
}

void Cloth::DestroyCloth()
{
    if (m_KitCloth != nullptr)
    {
        // The mesh has to be read before the cloth is released, and is itself released after the
        // cloth that uses it.
        ClothMesh* mesh = m_KitCloth->GetClothMesh();
        m_KitScene->ReleaseCloth(*m_KitCloth);
        if (Sdk* sdk = GetPhysicsSDK(); sdk != nullptr && mesh != nullptr)
            sdk->ReleaseClothMesh(*mesh);
        m_KitCloth = nullptr;
        m_KitScene = nullptr;
    }
    // A second call finds no kit cloth and just sets the counts to 0 again. The buffers keep their
    // contents.
    m_SimulationVertexCount = m_KitVertexCount = m_RenderVertexCount = 0;
    m_SimulationIndexCount = m_KitIndexCount = m_RenderIndexCount = 0;
}

void Cloth::SetMesh(Mesh* mesh)
{
    m_Mesh = mesh;
}

Mesh* Cloth::GetMesh() const
{
    return m_Mesh;
}

// With an upper limit of 1, a value of 1.5 is reported and becomes 1, and -0.5 is reported and
// becomes 0. The default upper of -1 switches the upper test off.
float Cloth::ClampSetting(float value, bool positive, int lowLine, int highLine, float upper)
{
    if (positive ? value <= 0.0f : value < 0.0f)
    {
        ReportLogEntry(positive ? "value must be greater than 0" : "value must be greater than or equal to 0", 0, "",
                       lowLine, kLogModeError);
        return 0.0f;
    }
    if (upper >= 0.0f && value > upper)
    {
        ReportLogEntry("value must be smaller than or equal to 1", 0, "", highLine, kLogModeError);
        return upper;
    }
    return value;
}

void Cloth::SetKitFlag(std::uint32_t flag, bool on)
{
    if (m_KitCloth == nullptr)
        return;
    // The other bits survive: with flags 5, clearing flag 4 leaves 1.
    const std::uint32_t flags = m_KitCloth->GetFlags();
    m_KitCloth->SetFlags(on ? (flags | flag) : (flags & ~flag));
}

void Cloth::SetThickness(float value)
{
    value = ClampSetting(value, true, 587);
    // A change is what marks a wake; the kit is written either way, since AwakeAfterLoad passes in
    // the value already stored.
    if (value != m_Thickness)
    {
        m_Thickness = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth != nullptr)
    {
        m_KitCloth->SetThickness(value);
        m_KitCloth->SetSelfCollisionThickness(value);
    }
}

void Cloth::SetBendingStiffness(float value)
{
    value = ClampSetting(value, false, 529, 530, 1.0f);
    if (value != m_BendingStiffness)
    {
        m_BendingStiffness = value;
        m_WakeNeeded = true;
    }
    // Zero is not sent as a stiffness; clearing the bending bit turns the effect off instead.
    // Damping follows the same pattern.
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetBendingStiffness(value);
    SetKitFlag(kClothBending, value > 0.0f);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = ClampSetting(value, true, 551, 552, 1.0f);
    if (value != m_StretchingStiffness)
    {
        m_StretchingStiffness = value;
        m_WakeNeeded = true;
    }
    // There is no flag to clear for stretching, so after a rejected value the field is 0 while the
    // kit keeps its previous stiffness.
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = ClampSetting(value, false, 565, 566, 1.0f);
    if (value != m_Damping)
    {
        m_Damping = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetDampingCoefficient(value);
    SetKitFlag(kClothDamping, value > 0.0f);
}

void Cloth::SetUseGravity(bool value)
{
    if (value != m_UseGravity)
    {
        m_UseGravity = value;
        m_WakeNeeded = true;
    }
    SetKitFlag(kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    if (value != m_SelfCollision)
    {
        m_SelfCollision = value;
        m_WakeNeeded = true;
    }
    SetKitFlag(kClothSelfCollision, value);
}

void Cloth::SetExternalAcceleration(const Vector3f& value)
{
    // Nothing goes to the kit here: FixedUpdate combines this field with the random part at each
    // step.
    if (value != m_ExternalAcceleration)
    {
        m_ExternalAcceleration = value;
        m_WakeNeeded = true;
    }
}

void Cloth::SetRandomAcceleration(const Vector3f& value)
{
    if (value != m_RandomAcceleration)
    {
        m_RandomAcceleration = value;
        m_WakeNeeded = true;
    }
}

void Cloth::DrawRandomAcceleration(float out[3])
{
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = ClothRandomUnit(NextClothRandom());
}

void Cloth::FixedUpdate()
{
    // Returning before the draw leaves the shared random sequence where it was.
    if (m_KitCloth == nullptr)
        return;
    float u[3];
    DrawRandomAcceleration(u);
    const Vector3f& e = m_ExternalAcceleration;
    const Vector3f& r = m_RandomAcceleration;
    // Each axis gets e + r * (1 - 2u), which spreads evenly around e. With e = 1, r = 2 and u =
    // 0.25 that is 1 + 1.5 - 0.5 = 2; u = 0.5 gives e itself.
    m_KitCloth->SetExternalAcceleration({e.x + r.x * (1.0f - u[0]) - r.x * u[0], e.y + r.y * (1.0f - u[1]) - r.y * u[1],
                                         e.z + r.z * (1.0f - u[2]) - r.z * u[2]});
    // A cloth put to sleep by a pause stays asleep. Its mark is still dropped, because
    // ResumeSimulation wakes the cloth by itself.
    if (m_WakeNeeded && !m_SleptByEngine)
        m_KitCloth->WakeUp(kWakeCounter);
    m_WakeNeeded = false;
}

ClothMesh* Cloth::CookClothMesh(bool tearable)
{
    ClothMeshDesc desc;
    desc.numVertices = m_SimulationVertexCount;
    desc.numTriangles = m_SimulationIndexCount / 3;
    // Three floats make a 12-byte point, and three 16-bit indices make a 6-byte triangle.
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = m_Positions.data();
    desc.triangles = m_Indices.data();
    desc.flags = tearable ? (kClothMesh16BitIndices | kClothMeshTearable) : kClothMesh16BitIndices;
    MemoryStream stream(nullptr, 0);
    Sdk* sdk = GetPhysicsSDK();
    // The full qualification is needed: inside the class the bare name would find this member
    // function instead of the kit's.
    if (sdk == nullptr || !platform::physics::CookClothMesh(desc, stream))
    {
        ReportLogEntry("Failed cooking cloth", 0, "", 0, kLogModeError);
        return nullptr;
    }
    return sdk->CreateClothMesh(stream);
}

bool Cloth::FillClothDesc(ClothDesc& desc, bool tearable)
{
    ClothMeshData& data = desc.meshData;
    data.positions = m_Positions.data();
    data.normals = m_Normals.empty() ? nullptr : m_Normals.data();
    data.positionStrideBytes = data.normalStrideBytes = 12;
    // The maximum is the buffer's capacity, not the vertices in use, which leaves room for those
    // the kit adds. Counts are passed by address for the kit to write, so neither this object nor
    // its buffers may move while the kit cloth lives.
    data.maxVertices = static_cast<std::uint32_t>(m_Positions.size());
    data.numVertices = &m_KitVertexCount;
    data.indices = m_Indices.data();
    data.indexStrideBytes = 2;
    data.maxIndices = static_cast<std::uint32_t>(m_Indices.size());
    data.numIndices = &m_KitIndexCount;
    data.flags = kClothMesh16BitIndices;
    // The parent buffer is filled in just for a multiplier of 2 or more; otherwise these fields
    // keep the descriptor's defaults.
    if (!m_ParentIndices.empty())
    {
        data.parentIndices = m_ParentIndices.data();
        data.parentIndexStrideBytes = 2;
        data.maxParentIndices = static_cast<std::uint32_t>(m_ParentIndices.size());
        data.numParentIndices = &m_KitParentIndexCount;
    }
    desc.collisionGroup = static_cast<std::uint16_t>(GetGameObject().GetLayer());
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    // Bending and gravity are set or cleared explicitly, whatever the descriptor starts with,
    // while damping and self collision are just added.
    desc.flags = m_BendingStiffness > 0.0f ? (desc.flags | kClothBending) : (desc.flags & ~kClothBending);
    if (m_Damping > 0.0f)
        desc.flags |= kClothDamping;
    desc.flags = m_UseGravity ? (desc.flags | kClothGravity) : (desc.flags & ~kClothGravity);
    if (m_SelfCollision)
        desc.flags |= kClothSelfCollision;
    return desc.clothMesh != nullptr;
}

} // namespace Orvex
