/*
 * Builds a physics kit cloth from a mesh and keeps it in step with the component's settings.
 * CreateCloth is the one place here that makes the kit object, and it reads its values from the
 * member fields. The setters therefore store a value first, then either push it to the live cloth
 * or, where the kit can't change it, call CreateCloth again. Tearing is noticed by comparing
 * vertex counts and turns pressure off until the next rebuild.
 */
#include "engine/physics/cloth/InteractiveCloth.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

namespace Orvex
{
namespace
{
using namespace platform::physics;
} // namespace

template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

ORVEX_IMPLEMENT_CLASS(InteractiveCloth)

void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_TearFactor = 0.0f;
    // With m_TearFactor at 0 the cloth itself is not tearable by default; this factor concerns its
    // attachments.
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

// Loaded values land directly in the fields, so with a live cloth they are passed through the
// setters again to be clamped and sent to the kit. A changed mesh needs a rebuild first, and the
// tear factor and density setters may cause another.
void InteractiveCloth::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_KitCloth != nullptr)
    {
        if (m_Mesh != m_CreationMesh)
            CreateCloth();
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeAfterLoad(mode);
}

void InteractiveCloth::CreateCloth()
{
    // The old cloth goes first, so an early return below leaves the component without one instead
    // of with one built from outdated data.
    DestroyCloth();
    // Recorded even when the mesh is null or the build fails, so AwakeAfterLoad compares against
    // the mesh of the last attempt.
    m_CreationMesh = m_Mesh;
    if (static_cast<Mesh*>(m_Mesh) == nullptr)
        return;
    m_Torn = false;
    const bool tearable = m_TearFactor > 0.0f;
    if (FillClothMeshData(true, false, tearable ? 2 : 1) != 1)
        return;
    ClothDesc desc;
    const bool cooked = FillClothDesc(desc, true);
    Scene* scene = GetMainScene();
    if (!cooked || scene == nullptr)
    {
        // A cooked mesh can exist although there is no scene to put it in. No cloth has taken it
        // over at this point, so it is released here.
        if (desc.clothMesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseClothMesh(*desc.clothMesh);
        return;
    }
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    // The kit's factor is one higher than the setting, so 0.5 is passed as 1.5. The setters apply
    // the same shift and have to stay in agreement with it.
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    if (tearable)
        desc.tearFactor = m_TearFactor + 1.0f;
    if (m_Pressure > 0.0f)
        desc.flags |= kClothPressure;
    if (m_CollisionResponse > 0.0f)
        desc.flags |= kClothTwoWayCollision;
    if (tearable)
        desc.flags |= kClothTearable;
    // The scene is noted before creation and cleared again on failure, so m_KitScene isn't left
    // set without a cloth.
    m_KitScene = scene;
    m_KitCloth = scene->CreateCloth(desc);
    if (m_KitCloth == nullptr)
    {
        GetPhysicsSDK()->ReleaseClothMesh(*desc.clothMesh);
        m_KitScene = nullptr;
        return;
    }
    for (const ClothAttachment& attachment : m_AttachedColliders)
    {
        Collider* collider = attachment.m_Collider;
        Shape* shape = collider != nullptr ? collider->EnsureShape() : nullptr;
        // An attachment whose collider is gone or yields no shape is skipped, and the others are
        // still made.
        if (shape == nullptr)
            continue;
        m_KitCloth->AttachToShape(*shape, (attachment.m_TwoWayInteraction ? kClothAttachmentTwoWay : 0u) |
                                              (attachment.m_Tearable ? kClothAttachmentTearable : 0u));
        m_WakeNeeded = true;
    }
}

// Only records the attachment. The list is read when CreateCloth runs, so a cloth that already
// exists is not attached by this call.
void InteractiveCloth::AddAttachment(Collider* collider, bool twoWay, bool tearable)
{
    ClothAttachment attachment;
    attachment.m_Collider = collider;
    attachment.m_TwoWayInteraction = twoWay;
    attachment.m_Tearable = tearable;
    m_AttachedColliders.push_back(attachment);
}

void InteractiveCloth::CheckTorn()
{
    // Tearing splits vertices, so the kit reports more than were simulated before: 102 against 100
    // marks the cloth as torn. A count of zero, meaning no waiting results, can't trigger this.
    if (m_SimulationVertexCount < m_KitVertexCount)
    {
        m_Torn = true;
        SetKitFlag(kClothPressure, false);
    }
}

void InteractiveCloth::FixedUpdate()
{
    Cloth::FixedUpdate();
    if (m_KitCloth != nullptr)
        CheckTorn();
}

void InteractiveCloth::UpdateMeshAfterSimulation()
{
    // Compared before the base class takes in the new results, while the old and new counts can
    // still differ.
    CheckTorn();
    Cloth::UpdateMeshAfterSimulation();
}

void InteractiveCloth::PauseSimulation()
{
    Cloth::PauseSimulation();
    // A paused cloth stays in its scene but is held static and doesn't collide; ResumeSimulation
    // clears the same two flags.
    SetKitFlag(kClothStatic | kClothDisableCollision, true);
}

void InteractiveCloth::ResumeSimulation()
{
    Cloth::ResumeSimulation();
    SetKitFlag(kClothStatic | kClothDisableCollision, false);
}

void InteractiveCloth::SetFriction(float value)
{
    value = ClampSetting(value, false, 209, 210, 1.0f);
    // Only a real change asks for a wake, but the kit gets the value either way, because
    // AwakeAfterLoad passes the field's own value.
    if (value != m_Friction)
    {
        m_Friction = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth != nullptr)
        m_KitCloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = ClampSetting(value, true, 224);
    if (value != m_Density)
    {
        m_Density = value;
        m_WakeNeeded = true;
    }
    // The kit fixes the density when it builds the cloth.
    if (m_KitCloth != nullptr && m_KitCloth->GetDensity() != value)
        CreateCloth();
}

void InteractiveCloth::SetPressure(float value)
{
    value = ClampSetting(value, false, 241);
    if (value != m_Pressure)
    {
        m_Pressure = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth == nullptr)
        return;
    // A torn cloth remembers the new pressure but doesn't apply it. CreateCloth resets m_Torn,
    // after which pressure can act again.
    if (value > 0.0f && !m_Torn)
    {
        m_KitCloth->SetPressure(value);
        SetKitFlag(kClothPressure, true);
    }
    else
    {
        SetKitFlag(kClothPressure, false);
    }
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = ClampSetting(value, false, 263);
    if (value != m_CollisionResponse)
    {
        m_CollisionResponse = value;
        m_WakeNeeded = true;
    }
    // Zero is expressed by clearing the flag below, so the coefficient is sent only when it is
    // positive.
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(kClothTwoWayCollision, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = ClampSetting(value, false, 285);
    if (value != m_TearFactor)
    {
        m_TearFactor = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth == nullptr)
        return;
    // Whether a cloth can tear is settled at creation, where the mesh data is also filled
    // differently. Going from 0 to 0.5 therefore rebuilds it, while 0.5 to 0.8 just sends 1.8.
    if (((m_KitCloth->GetFlags() & kClothTearable) != 0) != (value > 0.0f))
        CreateCloth();
    else if (value > 0.0f)
        m_KitCloth->SetTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = ClampSetting(value, false, 304);
    if (value != m_AttachmentTearFactor)
    {
        m_AttachmentTearFactor = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth != nullptr && value > 0.0f)
        m_KitCloth->SetAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = ClampSetting(value, false, 318, 319, 1.0f);
    if (value != m_AttachmentResponse)
    {
        m_AttachmentResponse = value;
        m_WakeNeeded = true;
    }
    if (m_KitCloth != nullptr)
        m_KitCloth->SetAttachmentResponseCoefficient(value);
}

} // namespace Orvex
