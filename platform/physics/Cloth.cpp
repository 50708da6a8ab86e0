/*
 * Cooks triangle meshes into a tagged stream, loads them back and runs each cloth made from them
 * as a Bullet soft body. In a step, BeforeClothStep adds gravity and external acceleration to the
 * particle velocities, AfterClothStep enforces pins and constrain limits before tearing, and
 * WriteClothResults copies the particles into the user's buffers. Setters store their value in the
 * ClothImpl, and those that affect the soft body go on to ApplySettings. UpdateMembership keeps
 * the body in the soft world only while the cloth is simulated. Meshes are counted by reference,
 * so a released mesh lives on until its last cloth is gone.
 */
#include "platform/physics/internal/ClothImpl.h"

#include "platform/physics/Stream.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <map>

namespace platform::physics
{
namespace
{
constexpr std::uint32_t kClothMeshTag = 0x48544C43; // "CLTH"
constexpr int kSolverIterations = 8;

ClothImpl& Impl(Cloth& cloth)
{
    // Scene::CreateCloth hands out ClothImpl objects, which is what makes this unchecked downcast
    // valid.
    return static_cast<ClothImpl&>(cloth);
}
const ClothImpl& Impl(const Cloth& cloth)
{
    return static_cast<const ClothImpl&>(cloth);
}

// The stride is the distance between single indices, not triangles. Callers pass a third of the
// triangle stride, which presumes three evenly spaced indices: 12 bytes per triangle gives 4 per
// index, 6 gives 2.
std::uint32_t ReadIndex(const void* base, std::uint32_t stride, std::uint32_t i, bool shortIndices)
{
    const auto* p = static_cast<const unsigned char*>(base) + std::size_t(i) * stride;
    if (shortIndices)
        return *reinterpret_cast<const std::uint16_t*>(p);
    return *reinterpret_cast<const std::uint32_t*>(p);
}

template <class T>
T& At(void* base, std::uint32_t stride, std::uint32_t i)
{
    return *reinterpret_cast<T*>(static_cast<unsigned char*>(base) + std::size_t(i) * stride);
}

template <class T>
const T& At(const void* base, std::uint32_t stride, std::uint32_t i)
{
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(base) + std::size_t(i) * stride);
}

// Where a point lies against a shape: negative inside, positive outside.
bool InsideShape(const ShapeImpl& shape, const btVector3& point, btScalar margin)
{
    const btTransform pose = shape.WorldTransform();
    if (shape.shape->isConvex())
    {
        btGjkEpaSolver2::sResults results;
        // The signed distance is negative inside the shape, so comparing with the margin also
        // accepts points up to that far outside its surface.
        const btScalar distance = btGjkEpaSolver2::SignedDistance(
            point, 0, static_cast<const btConvexShape*>(shape.shape.get()), pose, results);
        return distance <= margin;
    }
    // Shapes that are not convex are tested by their world-aligned bounding box only, so a point
    // in a hollow of a mesh counts as inside. With a margin of 0.1, a box ending at x = 1 still
    // accepts x = 1.05.
    btVector3 min, max;
    shape.shape->getAabb(pose, min, max);
    const btVector3 grow(margin, margin, margin);
    min -= grow;
    max += grow;
    return point.x() >= min.x() && point.y() >= min.y() && point.z() >= min.z() && point.x() <= max.x() &&
           point.y() <= max.y() && point.z() <= max.z();
}
} // namespace

// Deletes the mesh only when it has been released and nobody uses it any more, so the caller must
// not touch it after this call. A mesh without cloths stays alive until it is released.
void ClothMeshImpl::RemoveReference()
{
    if (--references <= 0 && released)
        delete this;
}

ClothImpl* ClothOf(const btCollisionObject* object)
{
    // The user index marks cloth bodies, so the user pointer is cast only for objects that the
    // ClothImpl constructor has labelled.
    return object->getUserIndex() == kClothObject ? static_cast<ClothImpl*>(object->getUserPointer()) : nullptr;
}

bool CookClothMesh(const ClothMeshDesc& desc, Stream& stream)
{
    if (desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr || desc.triangles == nullptr)
        return false;
    const bool shortIndices = (desc.flags & kClothMesh16BitIndices) != 0;
    // Every index is checked before the first write, so a refused description leaves nothing in
    // the stream.
    for (std::uint32_t t = 0; t < desc.numTriangles * 3; ++t)
    {
        const std::uint32_t index = ReadIndex(desc.triangles, desc.triangleStrideBytes / 3, t, shortIndices);
        if (index >= desc.numVertices)
            return false;
    }
    stream.StoreDword(kClothMeshTag).StoreDword(desc.numVertices).StoreDword(desc.numTriangles).StoreDword(desc.flags);
    for (std::uint32_t i = 0; i < desc.numVertices; ++i)
    {
        const Vec3& p = At<Vec3>(desc.points, desc.pointStrideBytes, i);
        stream.StoreFloat(p.x).StoreFloat(p.y).StoreFloat(p.z);
    }
    // Indices are stored as 32 bits whatever their source width, so the loader needs no case for
    // short ones.
    for (std::uint32_t t = 0; t < desc.numTriangles * 3; ++t)
        stream.StoreDword(ReadIndex(desc.triangles, desc.triangleStrideBytes / 3, t, shortIndices));
    return true;
}

ClothMesh* Sdk::CreateClothMesh(Stream& stream)
{
    // The reads below must keep the order in which CookClothMesh stores: tag, vertex count,
    // triangle count, flags, points, indices.
    if (stream.ReadDword() != kClothMeshTag)
        return nullptr;
    auto* mesh = new ClothMeshImpl();
    const std::uint32_t vertices = stream.ReadDword();
    const std::uint32_t triangles = stream.ReadDword();
    mesh->tearable = (stream.ReadDword() & kClothMeshTearable) != 0;
    mesh->vertices.resize(std::size_t(vertices) * 3);
    for (btScalar& value : mesh->vertices)
        value = stream.ReadFloat();
    mesh->indices.resize(std::size_t(triangles) * 3);
    for (std::uint32_t& index : mesh->indices)
        index = stream.ReadDword();
    // The ClothImpl constructor uses these indices on its point array without checking them, so a
    // mesh with an index out of range is dropped here.
    for (std::uint32_t index : mesh->indices)
        if (index >= vertices)
        {
            delete mesh;
            return nullptr;
        }
    return mesh;
}

void Sdk::ReleaseClothMesh(ClothMesh& mesh)
{
    auto& impl = static_cast<ClothMeshImpl&>(mesh);
    impl.released = true;
    // Taking a reference and dropping it again lets RemoveReference decide. Without cloths the
    // count goes 0, 1, 0 and the mesh is deleted; with two cloths it goes 2, 3, 2 and the last
    // cloth's destructor deletes it.
    ++impl.references;
    impl.RemoveReference();
}

int ClothMesh::GetVertexCount() const
{
    return static_cast<int>(static_cast<const ClothMeshImpl&>(*this).vertices.size() / 3);
}

int ClothMesh::GetTriangleCount() const
{
    return static_cast<int>(static_cast<const ClothMeshImpl&>(*this).indices.size() / 3);
}

bool ClothMesh::IsTearable() const
{
    return static_cast<const ClothMeshImpl&>(*this).tearable;
}

bool ClothDesc::IsValid() const
{
    // The position buffer must hold at least every mesh vertex; room beyond that is what tearing
    // can use for new particles. The ranges are written so that a NaN in a checked value fails.
    return clothMesh != nullptr && meshData.positions != nullptr &&
           meshData.maxVertices >= static_cast<std::uint32_t>(clothMesh->GetVertexCount()) && thickness >= 0 &&
           density > 0 && bendingStiffness >= 0 && bendingStiffness <= 1 && stretchingStiffness > 0 &&
           stretchingStiffness <= 1 && dampingCoefficient >= 0 && dampingCoefficient <= 1 && friction >= 0 &&
           friction <= 1 && collisionGroup < kGroupCount;
}

ClothImpl::ClothImpl(SceneImpl& owner, const ClothDesc& desc)
    : scene(&owner), mesh(static_cast<ClothMeshImpl*>(desc.clothMesh)), meshData(desc.meshData), flags(desc.flags),
      thickness(desc.thickness), selfCollisionThickness(desc.selfCollisionThickness), density(desc.density),
      bendingStiffness(desc.bendingStiffness), stretchingStiffness(desc.stretchingStiffness),
      damping(desc.dampingCoefficient), friction(desc.friction), pressure(desc.pressure), tearFactor(desc.tearFactor),
      collisionResponse(desc.collisionResponseCoefficient), attachmentResponse(desc.attachmentResponseCoefficient),
      attachmentTearFactor(desc.attachmentTearFactor), group(desc.collisionGroup)
{
    userData = desc.userData;
    // Balanced by RemoveReference in the destructor; it keeps the mesh alive even if the user
    // releases it first.
    ++mesh->references;
    const int count = mesh->GetVertexCount();
    const btTransform pose = ToBt(desc.globalPose);
    std::vector<btVector3> points(count);
    // The pose is applied once here, so the particles live in world space from now on.
    for (int i = 0; i < count; ++i)
        points[i] = pose * btVector3(mesh->vertices[i * 3], mesh->vertices[i * 3 + 1], mesh->vertices[i * 3 + 2]);
    // Placeholder masses that make every particle movable; setTotalMass below replaces them.
    std::vector<btScalar> masses(count, 1);
    body = std::make_unique<btSoftBody>(&scene->softWorld->getWorldInfo(), count, points.data(), masses.data());
    body->setUserIndex(kClothObject);
    body->setUserPointer(this);
    body->setUserIndex2(group & 31);

    // Stretch links along every triangle edge, once each.
    std::map<std::pair<int, int>, bool> edges;
    btScalar area = 0;
    triangles = mesh->indices;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
    {
        const int a = static_cast<int>(mesh->indices[t]);
        const int b = static_cast<int>(mesh->indices[t + 1]);
        const int c = static_cast<int>(mesh->indices[t + 2]);
        // The ordered pair makes (a, b) and (b, a) the same key. Two triangles sharing an edge
        // thus get five links, not six, and the shared edge is not twice as stiff.
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            if (p != q && edges.emplace(std::minmax(p, q), true).second)
                body->appendLink(p, q);
        // Bullet skips a face with repeated corners, so face and triangle numbers can drift apart.
        // If triangle 1 of three is degenerate, faces 0 and 1 map to triangles 0 and 2.
        const int faces = body->m_faces.size();
        body->appendFace(a, b, c);
        if (body->m_faces.size() > faces)
            faceTriangle.push_back(static_cast<int>(t / 3));
        area += (points[b] - points[a]).cross(points[c] - points[a]).length() * 0.5f;
    }
    parents.resize(count);
    // At first each particle is its own parent.
    for (int i = 0; i < count; ++i)
        parents[i] = static_cast<std::uint32_t>(i);
    // Bending links get a material of their own so that ApplySettings can tune them apart from the
    // stretch links, which use material 0. They are generated from the existing links, so the
    // stretch links must come first.
    bending = body->appendMaterial();
    body->generateBendingConstraints(2, bending);
    // The mass is spread over the particles by the area of their faces, so the faces must exist by
    // now. An area of 4 with density 0.5 weighs 2; the lower bound keeps the total above zero for
    // a mesh without area.
    body->setTotalMass(std::max<btScalar>(1e-4f, area * density), true);
    body->m_cfg.piterations = kSolverIterations;
    ApplySettings();

    trianglesChanged = true;
    UpdateMembership();
    // Fills the user's buffers, indices included, before the first step.
    WriteResults();
}

ClothImpl::~ClothImpl()
{
    // The world holds a raw pointer to the body, so the body has to leave it before being
    // destroyed.
    if (inWorld)
        scene->softWorld->removeSoftBody(body.get());
    body.reset();
    mesh->RemoveReference();
}

void ClothImpl::UpdateMembership()
{
    // Acts only on a change, so repeated calls never add or remove the body twice.
    if (Simulated() == inWorld)
        return;
    inWorld = Simulated();
    if (inWorld)
        scene->softWorld->addSoftBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        scene->softWorld->removeSoftBody(body.get());
}

void ClothImpl::ApplySettings()
{
    btSoftBody::Material& links = *body->m_materials[0];
    links.m_kLST = stretchingStiffness;
    // Bullet divides by a link's stiffness, so bending that is switched off gets a tiny value
    // instead of zero.
    bending->m_kLST = (flags & kClothBending) != 0 ? std::max(bendingStiffness, 1e-4f) : 1e-4f;
    body->m_cfg.kDP = (flags & kClothDamping) != 0 ? damping : 0;
    body->m_cfg.kDF = friction;
    body->m_cfg.kPR = (flags & kClothPressure) != 0 ? pressure : 0;
    body->m_cfg.kCHR = (flags & kClothTwoWayCollision) != 0 ? std::clamp(collisionResponse, 0.0f, 1.0f) : 1.0f;
    body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    if ((flags & kClothSelfCollision) != 0)
        body->m_cfg.collisions |= btSoftBody::fCollision::VF_SS;
    // A thickness of 0 still gives a margin of 0.001; AttachToShape uses the same minimum.
    body->getCollisionShape()->setMargin(std::max(thickness, 1e-3f));
    // New flags may change whether the cloth is simulated at all.
    UpdateMembership();
}

void ClothImpl::Accelerate(btScalar dt)
{
    if (!inWorld)
        return;
    btVector3 acceleration = externalAcceleration;
    if ((flags & kClothGravity) != 0)
        acceleration += ToBt(scene->gravity);
    const btVector3 change = acceleration * dt;
    for (int i = 0; i < body->m_nodes.size(); ++i)
        if (body->m_nodes[i].m_im > 0)
            body->m_nodes[i].m_v += change;
}

// Keeps pinned particles on their bodies and every particle within its maximum distance of its constrain position.
void ClothImpl::Constrain()
{
    if (!inWorld)
        return;
    for (const Pin& pin : pins)
    {
        btSoftBody::Node& node = body->m_nodes[pin.node];
        node.m_x = pin.body->getWorldTransform() * pin.local;
        // The previous position moves along, so the correction is not taken for motion. The
        // velocity is that of the body at this point, measured from its centre of mass.
        node.m_q = node.m_x;
        node.m_v = pin.body->getVelocityInLocalPoint(node.m_x - pin.body->getCenterOfMassPosition());
    }
    if (constrainPositions.empty() || coefficients.empty())
        return;
    // The arrays have the particle count of the time they were set. Particles added by tearing
    // since then have no entry and stay unconstrained.
    const int count = std::min(
        {body->m_nodes.size(), static_cast<int>(constrainPositions.size()), static_cast<int>(coefficients.size())});
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = body->m_nodes[i];
        const btVector3 offset = node.m_x - constrainPositions[i];
        const btScalar limit = std::max(0.0f, coefficients[i].maxDistance);
        const btScalar distance = offset.length();
        if (distance > limit)
        {
            // Pulls the particle back along its offset: at distance 2 with a limit of 0.5 the
            // offset is scaled by 0.25. A limit of 0, or a negative one, puts it exactly on the
            // constrain position. This runs after the pins, so it also overrides them.
            node.m_x = constrainPositions[i] + (distance > 0 ? offset * (limit / distance) : btVector3(0, 0, 0));
            node.m_q = node.m_x;
            node.m_v.setZero();
        }
        // The particle's collision sphere lies inside the skin, touching it at the constrain
        // position moved in by the sphere distance; the particle stays out of it.
        const btScalar radius = coefficients[i].collisionSphereRadius;
        if (radius <= 0 || i >= static_cast<int>(constrainNormals.size()) || constrainNormals[i].fuzzyZero())
            continue;
        const btVector3 normal = constrainNormals[i].normalized();
        // With constrain position (0,0,0), normal (0,1,0), radius 1 and distance 0.1 the centre is
        // (0,-1.1,0). A particle at (0,-0.5,0) is 0.6 away and is pushed out to (0,-0.1,0).
        const btVector3 centre = constrainPositions[i] - normal * (radius + coefficients[i].collisionSphereDistance);
        const btVector3 fromCentre = node.m_x - centre;
        const btScalar reach = fromCentre.length();
        if (reach >= radius)
            continue;
        // A particle at the very centre has no direction of its own and leaves along the normal.
        const btVector3 out = reach > SIMD_EPSILON ? fromCentre / reach : normal;
        node.m_x = centre + out * radius;
        node.m_q = node.m_x;
        const btScalar inward = node.m_v.dot(out);
        // Only the part heading into the sphere is removed, so the particle can still slide along
        // it.
        if (inward < 0)
            node.m_v -= out * inward;
    }
}

void ClothImpl::WriteResults()
{
    // Particles beyond the user's capacity are not written, and the reported count is the number
    // written.
    const std::uint32_t count =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(body->m_nodes.size()), meshData.maxVertices);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        At<Vec3>(meshData.positions, meshData.positionStrideBytes, i) = FromBt(body->m_nodes[i].m_x);
        if (meshData.normals != nullptr)
            At<Vec3>(meshData.normals, meshData.normalStrideBytes, i) = FromBt(body->m_nodes[i].m_n);
    }
    if (meshData.numVertices != nullptr)
        *meshData.numVertices = count;
    // One flag of the buffers sets the width of both the parent and the triangle indices,
    // independently of the width used when cooking.
    const bool shortIndices = (meshData.flags & kClothMesh16BitIndices) != 0;
    if (meshData.parentIndices != nullptr)
    {
        const std::uint32_t parentCount = std::min(count, meshData.maxParentIndices);
        for (std::uint32_t i = 0; i < parentCount; ++i)
        {
            if (shortIndices)
                At<std::uint16_t>(meshData.parentIndices, meshData.parentIndexStrideBytes, i) =
                    static_cast<std::uint16_t>(parents[i]);
            else
                At<std::uint32_t>(meshData.parentIndices, meshData.parentIndexStrideBytes, i) = parents[i];
        }
        if (meshData.numParentIndices != nullptr)
            *meshData.numParentIndices = parentCount;
    }
    else if (meshData.numParentIndices != nullptr)
        *meshData.numParentIndices = 0;
    // Triangle indices are rewritten only after they change, so the user's index buffer and count
    // must persist between steps.
    if (!trianglesChanged)
        return;
    trianglesChanged = false;
    const std::uint32_t indexCount =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(triangles.size()), meshData.maxIndices);
    if (meshData.indices != nullptr)
        for (std::uint32_t i = 0; i < indexCount; ++i)
        {
            if (shortIndices)
                At<std::uint16_t>(meshData.indices, meshData.indexStrideBytes, i) =
                    static_cast<std::uint16_t>(triangles[i]);
            else
                At<std::uint32_t>(meshData.indices, meshData.indexStrideBytes, i) = triangles[i];
        }
    if (meshData.numIndices != nullptr)
        *meshData.numIndices = indexCount;
}

void SceneImpl::BeforeClothStep(btScalar dt)
{
    for (ClothImpl* cloth : cloths)
        cloth->Accelerate(dt);
}

void SceneImpl::AfterClothStep()
{
    for (ClothImpl* cloth : cloths)
    {
        // Runs before Tear, so tearing works on particle positions that already respect the pins
        // and limits.
        cloth->Constrain();
        cloth->Tear();
    }
}

void SceneImpl::WriteClothResults()
{
    for (ClothImpl* cloth : cloths)
        if (cloth->inWorld)
            cloth->WriteResults();
}

Cloth* Scene::CreateCloth(const ClothDesc& desc)
{
    SceneImpl& self = platform::physics::Impl(*this);
    if (!desc.IsValid())
        return nullptr;
    // The scene's list is the owner; the cloth lives until ReleaseCloth deletes it.
    auto* cloth = new ClothImpl(self, desc);
    self.cloths.push_back(cloth);
    return cloth;
}

void Scene::ReleaseCloth(Cloth& cloth)
{
    SceneImpl& self = platform::physics::Impl(*this);
    // Taken off the list before deletion so that no step reaches a dead cloth. Later cloths move
    // down one index.
    std::erase(self.cloths, &Impl(cloth));
    delete &Impl(cloth);
}

int Scene::GetClothCount() const
{
    return static_cast<int>(platform::physics::Impl(*this).cloths.size());
}

Cloth* Scene::GetCloth(int index) const
{
    const SceneImpl& self = platform::physics::Impl(*this);
    return index >= 0 && index < static_cast<int>(self.cloths.size()) ? self.cloths[index] : nullptr;
}

Scene& Cloth::GetScene() const
{
    return *Impl(*this).scene;
}

ClothMesh* Cloth::GetClothMesh() const
{
    return Impl(*this).mesh;
}

int Cloth::GetNumberOfParticles() const
{
    return Impl(*this).body->m_nodes.size();
}

void Cloth::SetFlags(std::uint32_t flags)
{
    ClothImpl& self = Impl(*this);
    self.flags = flags;
    self.ApplySettings();
}

std::uint32_t Cloth::GetFlags() const
{
    return Impl(*this).flags;
}

// Generates a setter and getter pair. Every setter passes through ApplySettings, even for values
// it doesn't read, such as the tear factors, which are then merely stored. Values are not checked
// against the ranges of ClothDesc::IsValid.
#define ORVEX_CLOTH_VALUE(Name, field)                                                                                 \
    void Cloth::Set##Name(float value)                                                                                 \
    {                                                                                                                  \
        ClothImpl& self = Impl(*this);                                                                                 \
        self.field = value;                                                                                            \
        self.ApplySettings();                                                                                          \
    }                                                                                                                  \
    float Cloth::Get##Name() const                                                                                     \
    {                                                                                                                  \
        return Impl(*this).field;                                                                                      \
    }

ORVEX_CLOTH_VALUE(Thickness, thickness)
ORVEX_CLOTH_VALUE(BendingStiffness, bendingStiffness)
ORVEX_CLOTH_VALUE(StretchingStiffness, stretchingStiffness)
ORVEX_CLOTH_VALUE(DampingCoefficient, damping)
ORVEX_CLOTH_VALUE(Friction, friction)
ORVEX_CLOTH_VALUE(Pressure, pressure)
ORVEX_CLOTH_VALUE(TearFactor, tearFactor)
ORVEX_CLOTH_VALUE(CollisionResponseCoefficient, collisionResponse)
ORVEX_CLOTH_VALUE(AttachmentResponseCoefficient, attachmentResponse)
ORVEX_CLOTH_VALUE(AttachmentTearFactor, attachmentTearFactor)
#undef ORVEX_CLOTH_VALUE

void Cloth::SetSelfCollisionThickness(float thickness)
{
    Impl(*this).selfCollisionThickness = thickness;
}

float Cloth::GetDensity() const
{
    return Impl(*this).density;
}

void Cloth::SetExternalAcceleration(const Vec3& acceleration)
{
    // Stays in force until replaced and adds to gravity when that is enabled.
    Impl(*this).externalAcceleration = ToBt(acceleration);
}

Vec3 Cloth::GetExternalAcceleration() const
{
    return FromBt(Impl(*this).externalAcceleration);
}

bool Cloth::IsSleeping() const
{
    return Impl(*this).sleeping;
}

// The wake counter is ignored: the cloth stays awake until PutToSleep is called.
void Cloth::WakeUp(float)
{
    ClothImpl& self = Impl(*this);
    self.sleeping = false;
    self.UpdateMembership();
}

void Cloth::PutToSleep()
{
    ClothImpl& self = Impl(*this);
    // Once membership is updated, the particles stop where they are and no results are written.
    self.sleeping = true;
    self.UpdateMembership();
}

void Cloth::AttachToShape(const Shape& shape, std::uint32_t attachmentFlags)
{
    ClothImpl& self = Impl(*this);
    const ShapeImpl& target = platform::physics::Impl(shape);
    if (target.IsTrigger() || target.IsWheel())
        return;
    btRigidBody* rigid = target.actor->body.get();
    // Two-way pins pull on a moving body through Bullet's anchors; the others follow their body.
    const bool twoWay =
        (attachmentFlags & kClothAttachmentTwoWay) != 0 && target.actor->dynamic && !target.actor->IsKinematic();
    // Particles are chosen once, by their present positions; those that drift into the shape later
    // are not attached.
    for (int i = 0; i < self.body->m_nodes.size(); ++i)
    {
        const btVector3 point = self.body->m_nodes[i].m_x;
        if (!InsideShape(target, point, std::max(self.thickness, 1e-3f)))
            continue;
        const bool tearable = (attachmentFlags & kClothAttachmentTearable) != 0;
        if (twoWay)
        {
            self.body->appendAnchor(i, rigid, true, 1);
            // Grows in step with Bullet's anchor list, one entry per anchor in the same order.
            self.anchorTearable.push_back(tearable);
        }
        else
            self.pins.push_back({i, rigid, rigid->getWorldTransform().inverse() * point, tearable});
    }
}

void Cloth::SetPositions(const void* positions, std::uint32_t strideBytes)
{
    ClothImpl& self = Impl(*this);
    for (int i = 0; i < self.body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = self.body->m_nodes[i];
        node.m_x = ToBt(At<Vec3>(positions, strideBytes, static_cast<std::uint32_t>(i)));
        // Setting the previous position too and clearing the velocity makes this a teleport rather
        // than a very fast move.
        node.m_q = node.m_x;
        node.m_v.setZero();
    }
    // The bounds would otherwise still describe the old place.
    self.body->updateBounds();
}

void Cloth::SetConstrainPositions(const void* positions, std::uint32_t strideBytes)
{
    ClothImpl& self = Impl(*this);
    // Copied, so the caller's buffer is free afterwards. It must hold an entry for each current
    // particle, and has no effect until coefficients are set as well.
    self.constrainPositions.resize(self.body->m_nodes.size());
    for (std::size_t i = 0; i < self.constrainPositions.size(); ++i)
        self.constrainPositions[i] = ToBt(At<Vec3>(positions, strideBytes, static_cast<std::uint32_t>(i)));
}

void Cloth::SetConstrainNormals(const void* normals, std::uint32_t strideBytes)
{
    ClothImpl& self = Impl(*this);
    // Needed only for the collision spheres; the distance limit works without normals.
    self.constrainNormals.resize(self.body->m_nodes.size());
    for (std::size_t i = 0; i < self.constrainNormals.size(); ++i)
        self.constrainNormals[i] = ToBt(At<Vec3>(normals, strideBytes, static_cast<std::uint32_t>(i)));
}

void Cloth::SetConstrainCoefficients(const ClothConstrainCoefficient* coefficients, std::uint32_t strideBytes)
{
    ClothImpl& self = Impl(*this);
    self.coefficients.resize(self.body->m_nodes.size());
    for (std::size_t i = 0; i < self.coefficients.size(); ++i)
        self.coefficients[i] = At<ClothConstrainCoefficient>(coefficients, strideBytes, static_cast<std::uint32_t>(i));
}

} // namespace platform::physics
