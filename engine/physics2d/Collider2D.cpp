/*
 * Manages the fixtures of a collider from creation to removal, with the concrete class supplying
 * the geometry. RecreateShapes drops the old fixtures and calls CreateShape, which is expected to
 * ask CalculateColliderTransform for a body and matrix and to finish in CreateFixtures. Colliders
 * bound for the ground body wait in one shared list, which CreatePendingColliderShapes empties
 * before fixtures are read or changed. Contacts must be marked before their fixtures are
 * destroyed, because Box2D reports the end of a contact during the destruction.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/CollisionListener2D.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

#include <cmath>

namespace Orvex
{
namespace
{
// Rz(-theta) for the angle about z of q, no translation.
Matrix4x4f UnrotateAboutZ(const Quaternionf& q)
{
    // Half of the negated angle goes into the quaternion. For 90 degrees the result turns (0, 1)
    // into (1, 0).
    const float theta = AngleAboutZ(q);
    Matrix4x4f m;
    m.SetTR(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, -std::sin(theta * 0.5f), std::cos(theta * 0.5f)));
    return m;
}

// Passing a rigidbody as skip makes the search act as if it were already gone, so colliders can
// move to the next body up or to the ground.
bool Qualifies(const Rigidbody2D* rigidbody, const Rigidbody2D* skip)
{
    return rigidbody != nullptr && rigidbody != skip && rigidbody->GetGameObjectPtr() != nullptr &&
           rigidbody->IsActiveInHierarchy() && rigidbody->GetBody() != nullptr;
}

Rigidbody2D* ExactRigidbody(GameObject& gameObject)
{
    return static_cast<Rigidbody2D*>(gameObject.QueryComponentExactClassID(kRigidbody2DClassID));
}

IntrusiveList<Collider2D>& PendingColliders()
{
    static IntrusiveList<Collider2D> pending;
    return pending;
}

// Guards against re-entry: building a waiting shape runs DestroyShapes and CreateFixtures, and
// CreateFixtures calls CreatePendingColliderShapes again.
bool sCreatingPending = false;

} // namespace

void CreatePendingColliderShapes()
{
    // Box2D forbids fixture changes while the world is locked in a step, so the colliders stay
    // listed until a later call.
    const b2World* world = GetPhysics2DWorld();
    if (sCreatingPending || (world != nullptr && world->IsLocked()))
        return;
    sCreatingPending = true;
    IntrusiveList<Collider2D>& pending = PendingColliders();
    while (ListNode<Collider2D>* node = pending.First())
    {
        // The node leaves the list before the rebuild, so the loop advances even when the collider
        // ends up with no fixture. Taking the first node anew each time also tolerates changes to
        // the list during a rebuild.
        node->RemoveFromList();
        node->GetOwner()->RecreateShapes(false, nullptr);
    }
    sCreatingPending = false;
}

Collider2D::~Collider2D()
{
    // The list links straight into this object, so a node left behind would dangle.
    m_PendingNode.RemoveFromList();
}

const std::vector<b2Fixture*>& Collider2D::GetFixtures() const
{
    // A const read can therefore create fixtures, for this collider and the others waiting. While
    // the world is locked the list is left alone and the result may still be empty.
    if (m_PendingNode.IsInList())
        CreatePendingColliderShapes();
    return m_Fixtures;
}

// Must make the same choice as CalculateColliderTransform with a null skip, or a shape could be
// deferred although a rigidbody should carry it.
bool Collider2D::AttachesToGround()
{
    Transform* transform = QueryTransform();
    if (transform == nullptr)
        return false;
    if (Qualifies(ExactRigidbody(GetGameObject()), nullptr))
        return false;
    for (Transform* ancestor = transform->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        if (GameObject* owner = ancestor->GetGameObjectPtr();
            owner != nullptr && Qualifies(ExactRigidbody(*owner), nullptr))
            return false;
    }
    return true;
}

void Collider2D::DeferShapes()
{
    // A collider already waiting keeps its place in the order.
    if (!m_PendingNode.IsInList())
        PendingColliders().PushBack(m_PendingNode);
}

void Collider2D::CancelDeferredShapes()
{
    m_PendingNode.RemoveFromList();
}

void Collider2D::CreateShapesSoon()
{
    // Shapes for a rigidbody are made at once; RecreateShapes also handles the inactive and
    // disabled cases by destroying without building.
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy() || !GetEnabled() || !AttachesToGround())
    {
        RecreateShapes(false, nullptr);
        return;
    }
    // Must precede DeferShapes, since DestroyShapes takes the collider off the waiting list.
    DestroyShapes(false);
    DeferShapes();
}

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Collider2D)

void Collider2D::InitializeClass()
{
    RegisterMessageHandler<Collider2D, &Collider2D::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<Collider2D, &Collider2D::OnLayersChanged>(kLayersChanged);
    RegisterMessageHandler<Collider2D, &Collider2D::OnDidAddComponent>(kDidAddComponent);
}

void Collider2D::OnDidAddComponent()
{
    // The new component may handle contact messages, so the cached answers about receivers are
    // made stale.
    CollisionListener2D::ReceiversMayHaveChanged();
}

void Collider2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (IsActiveInHierarchy() && (mode == kAwakeDefault || mode == kAwakeCreatedOrCloned))
        CreateShapesSoon();
}

void Collider2D::Reset()
{
    Super::Reset();
    m_Material = nullptr;
    m_IsTrigger = false;
}

void Collider2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Fixtures go first, so that the EndContact calls this triggers still find their records; the
    // manager then drops what remains of the contacts.
    DestroyShapes(false);
    if (Physics2DManager* manager = GetPhysics2DManager())
    {
        manager->RemoveColliderContacts(*this);
        manager->RemoveIgnoredCollisions(*this);
    }
}

void Collider2D::AddToManager()
{
    // AwakeAfterLoad may already have built or queued the shapes; going on would attach a second
    // set.
    if (!m_Fixtures.empty() || m_PendingNode.IsInList())
        return;
    if (GetGameObjectPtr() != nullptr && IsActiveInHierarchy() && GetEnabled() && AttachesToGround())
        DeferShapes();
    else
        CreateShape(nullptr);
}

void Collider2D::RemoveFromManager()
{
    DestroyShapes(false);
}

void Collider2D::RecreateShapes(bool rebuilding, const Rigidbody2D* skip)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
    {
        DestroyShapes(false);
        return;
    }
    // A disabled collider gets no replacement shapes, so its contacts are marked as ended and not
    // as changed.
    DestroyShapes(rebuilding && GetEnabled());
    if (GetEnabled())
        CreateShape(skip);
}

void Collider2D::DestroyShapes(bool rebuilding)
{
    // Taking this collider off the list first keeps the flush below from building the shapes that
    // are about to be removed.
    CancelDeferredShapes();
    if (m_Fixtures.empty())
        return;
    CreatePendingColliderShapes();
    // kContactChanged lets a contact that begins again after the rebuild go on as a stay, without
    // an exit and a new enter.
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->MarkColliderContacts(*this, rebuilding ? kContactChanged : kContactNone);
    // CreateFixtures puts the whole set on one body, so the first fixture's body serves for the
    // rest. It is read here because the fixtures are gone after the loop.
    b2Body* body = m_Fixtures.front()->GetBody();
    for (b2Fixture* fixture : m_Fixtures)
        body->DestroyFixture(fixture);
    m_Fixtures.clear();
    m_Fixtures.shrink_to_fit();
    if (Rigidbody2D* rigidbody = RigidbodyOf(body))
        rigidbody->RecomputeMassData();
    else
        RenewPhysics2DWorldIfEmpty();
}

b2Body* Collider2D::CalculateColliderTransform(const Rigidbody2D* skip, Matrix4x4f& matrix)
{
    Transform& transform = *QueryTransform();
    if (Rigidbody2D* own = ExactRigidbody(GetGameObject()); Qualifies(own, skip))
    {
        Matrix4x4f w = transform.GetLocalToWorldMatrix();
        // The body already carries position and z rotation, so both are taken out and scale
        // remains. At (5, 3), turned 90 degrees with scale 2, the local point (1, 0) becomes (0,
        // 2) and then (2, 0).
        w.Get(0, 3) = w.Get(1, 3) = w.Get(2, 3) = 0.0f;
        matrix = UnrotateAboutZ(transform.GetRotation()) * w;
        return own->GetBody();
    }
    for (Transform* ancestor = transform.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        GameObject* owner = ancestor->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        Rigidbody2D* rigidbody = ExactRigidbody(*owner);
        if (!Qualifies(rigidbody, skip))
            continue;
        Vector3f p;
        Quaternionf q;
        ancestor->GetPositionAndRotation(p, q);
        Matrix4x4f t = UnrotateAboutZ(q);
        // The position is rotated before it is negated, giving the inverse of the ancestor's pose.
        // For an ancestor at (2, 0) turned 90 degrees, moved is (0, -2) and the translation (0,
        // 2), so the world point (2, 1) maps to (1, 0).
        const Vector3f moved = t.MultiplyVector3(p);
        t.Get(0, 3) = -moved.x;
        t.Get(1, 3) = -moved.y;
        t.Get(2, 3) = -p.z;
        matrix = t * transform.GetLocalToWorldMatrix();
        return rigidbody->GetBody();
    }
    matrix = transform.GetLocalToWorldMatrix();
    return GetPhysics2DGroundBody();
}

void Collider2D::CreateFixtures(b2FixtureDef& definition, b2Body* body, const std::vector<const b2Shape*>& shapes)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy() || !GetEnabled() || body == nullptr)
        return;
    // Without this the flush on the next line would build this collider too, and its fixtures
    // would exist twice.
    CancelDeferredShapes();
    CreatePendingColliderShapes();
    const PhysicsMaterial2D* material = nullptr;
    // Looking the material up by instance ID and checking its class before the cast lets a missing
    // or foreign object fall back to the default material, then to friction 0.4 and no bounce.
    if (Object* object = InstanceIDToObject(m_Material.GetInstanceID());
        object != nullptr && object->IsDerivedFrom(kPhysicsMaterial2DClassID))
        material = static_cast<PhysicsMaterial2D*>(object);
    if (material == nullptr)
    {
        if (const Physics2DSettings* settings = GetPhysics2DSettings())
            material = settings->GetDefaultMaterial();
    }
    definition.friction = material != nullptr ? material->GetFriction() : 0.4f;
    definition.restitution = material != nullptr ? material->GetBounciness() : 0.0f;
    definition.density = 1.0f;
    definition.userData.pointer = UserPointer(this);
    definition.isSensor = m_IsTrigger;
    ApplyFixtureTuning(definition);
    if (shapes.empty())
        m_Fixtures.push_back(body->CreateFixture(&definition));
    else
    {
        m_Fixtures.reserve(shapes.size());
        for (const b2Shape* shape : shapes)
        {
            definition.shape = shape;
            m_Fixtures.push_back(body->CreateFixture(&definition));
        }
    }
    // The collider may now hang on another rigidbody, whose game object receives its contacts.
    CollisionListener2D::ReceiversMayHaveChanged();
    if (Rigidbody2D* rigidbody = RigidbodyOf(body))
        rigidbody->RecomputeMassData();
    else
        RenewPhysics2DWorldIfEmpty();
}

// Answers from the body the fixtures really hang on, not from the hierarchy. Without fixtures, or
// on a static body, the result is null.
Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    if (GetFixtures().empty())
        return nullptr;
    const b2Body* body = m_Fixtures.front()->GetBody();
    if (body == nullptr || body->GetType() == b2_staticBody)
        return nullptr;
    return RigidbodyOf(body);
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return false;
    for (const b2Fixture* fixture : GetFixtures())
    {
        if (fixture->TestPoint(ToB2(point)))
            return true;
    }
    return false;
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material)
{
    m_Material = material;
}

void Collider2D::OnTransformChanged(MessageData& data)
{
    const Physics2DManager* manager = GetPhysics2DManager();
    if (!IsAddedToManager() || manager == nullptr || !manager->GetColliderTransformMessages())
        return;
    const int mask = data.GetInt();
    if ((mask & kParentChanged) != 0)
    {
        // Compares the present body with the one the new hierarchy asks for. If they agree, the
        // position test below still decides whether a rebuild is needed.
        if (GetAttachedRigidbody() != FindAttachedRigidbody2D(GetGameObject(), nullptr))
        {
            RecreateShapes(true, nullptr);
            return;
        }
    }
    if ((mask & kPositionRotationScaleChanged) != 0)
        RecreateShapes(true, nullptr);
}

void Collider2D::OnLayersChanged()
{
    if (!m_Fixtures.empty())
        m_Fixtures.front()->Refilter();
}

Vector2f MapToBody(const Matrix4x4f& m, const Vector2f& p)
{
    return Vector2f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3));
}

bool IsValidBox2DPolygon(const Vector2f* points, int count)
{
    constexpr int kMaxVertices = 8;
    if (count < 3 || count > kMaxVertices)
        return false;
    Vector2f kept[kMaxVertices];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        // The limit is a squared distance: points 0.04 apart give 0.0016 and are welded, while
        // points 0.06 apart give 0.0036 and both stay.
        for (int j = 0; j < n && unique; ++j)
            unique = SqrMagnitude(points[i] - kept[j]) >= 0.0025f;
        if (unique)
            kept[n++] = points[i];
    }
    if (n < 3)
        return false;

    int start = 0;
    for (int i = 1; i < n; ++i)
    {
        // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the
        // wrapping can start and end there.
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    }
    int hull[kMaxVertices];
    int hullCount = 0;
    int current = start;
    for (;;)
    {
        // Ends the walk when rounding or NaN keeps it from returning to the start, which would
        // otherwise write past the array.
        if (hullCount == kMaxVertices)
            return false;
        hull[hullCount++] = current;
        int candidate = 0;
        for (int j = 1; j < n; ++j)
        {
            if (candidate == current)
            {
                candidate = j;
                continue;
            }
            const Vector2f r = kept[candidate] - kept[current];
            const Vector2f v = kept[j] - kept[current];
            const float c = Cross(r, v);
            // A negative cross product means j lies to the right of the current edge, so the edge
            // swings out to it. On a straight line the farther point wins, which drops points in
            // the middle of an edge.
            if (c < 0.0f || (c == 0.0f && SqrMagnitude(v) > SqrMagnitude(r)))
                candidate = j;
        }
        current = candidate;
        if (current == start)
            break;
    }
    if (hullCount < 3)
        return false;
    float area = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (SqrMagnitude(b - a) <= 1.4210855e-14f)
            return false;
        // Sums signed triangles from the origin, positive for a counterclockwise hull. A unit
        // square centred on the origin adds 0.25 per edge, 1 in total.
        area += 0.5f * Cross(a, b);
    }
    // A NaN area fails the comparison, and isfinite rejects an infinite one.
    return area > 1.1920929e-7f && std::isfinite(area);
}

} // namespace Orvex
