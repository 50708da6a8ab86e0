#pragma once

// Plain values of the physics kit: vectors, poses, descriptions of scenes,
// actors, bodies, shapes and materials, ray-cast hits and the report
// interfaces the kit's user implements. No simulation code depends on more.

#include <cstdint>
#include <vector>

namespace platform::physics
{
class Actor;
class Shape;
class CollisionMesh;
class HeightField;
struct HeightFieldDesc;
class Scene;
class Joint;

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Rotation quaternion; (0, 0, 0, 1) is the identity.
struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

struct Pose
{
    Quat rotation;
    Vec3 position;
};

// A dynamic actor awake after a step, its user data (as it was made with)
// and its pose, side by side with the others so that a walk over them all
// reads neither actors nor bodies. Entries are the same when their actors
// are: a released actor's entry is all null.
struct AwakeActor
{
    Actor* actor = nullptr;
    void* userData = nullptr;
    Pose pose;
    bool operator==(const AwakeActor& other) const { return actor == other.actor; }
};

struct Bounds
{
    Vec3 min;
    Vec3 max;
};

enum class ShapeType : int
{
    kSphere = 1,
    kBox = 2,
    kCapsule = 3,
    kWheel = 4,  // a suspension ray with tire forces; no collision volume of its own
    kConvex = 5, // a cooked convex CollisionMesh
    kMesh = 6,   // a cooked triangle CollisionMesh
    kHeightField = 7, // a HeightField; static actors only
};

enum ShapeFlag : std::uint32_t
{
    kShapeTriggerOnEnter = 1,
    kShapeTriggerOnLeave = 2,
    kShapeTriggerOnStay = 4,
    kShapeTrigger = 7,
    kShapeDisableRaycasting = 64,
    kShapeDynamicDynamicCCD = 0x2000,
    kShapeDefaultFlags = 0x120008,
};

enum BodyFlag : std::uint32_t
{
    kBodyDisableGravity = 1,
    kBodyFrozenPosX = 2,
    kBodyFrozenPosY = 4,
    kBodyFrozenPosZ = 8,
    kBodyFrozenRotX = 16,
    kBodyFrozenRotY = 32,
    kBodyFrozenRotZ = 64,
    kBodyFrozen = 0x7E,
    kBodyKinematic = 0x80,
    kBodyDefaultFlags = 0x900,
};

// Bits of a contact pair's events and of the actor group pair flags.
enum ContactEvent : std::uint32_t
{
    kContactStartTouch = 2,
    kContactEndTouch = 4,
    kContactTouch = 8,
};

enum TriggerStatus : std::uint32_t
{
    kTriggerStatusEnter = 1,
    kTriggerStatusLeave = 2,
    kTriggerStatusStay = 4,
};

// Numbered SDK parameters the engine uses; every number below kParameterCount is stored.
enum Parameter : int
{
    kParamMinPenetration = 1,
    kParamSleepLinearVelocitySquared = 2,
    kParamSleepAngularVelocitySquared = 3,
    kParamBounceThreshold = 4, // negative: a relative approach speed below -value does not bounce
    kParamMaxAngularVelocity = 7,
    kParameterCount = 128,
};

enum CombineMode : int
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

enum MaterialFlag : std::uint32_t
{
    kMaterialAnisotropic = 1,
    kMaterialDisableFriction = 16,
};

enum ForceMode : int
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kSmoothImpulse = 3,
    kSmoothVelocityChange = 4,
    kAcceleration = 5,
};

// Which actors a query looks at.
enum ShapesType : int
{
    kStaticShapes = 1,
    kDynamicShapes = 2,
    kAllShapes = 3,
};

constexpr int kGroupCount = 32;
constexpr std::uint16_t kInvalidMaterialIndex = 0xFFFF;
// A height-field shape's hole material when it has no holes.
constexpr std::uint16_t kNoHoleMaterial = 0xFFFF;
// The hole material terrains use: scenes never hand it out to a material of their own.
constexpr std::uint16_t kHeightFieldHoleMaterial = 1;

struct MaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;      // 0..1
    float dynamicFrictionV = 0.0f; // along the anisotropy direction
    float staticFrictionV = 0.0f;
    Vec3 dirOfAnisotropy{1.0f, 0.0f, 0.0f};
    std::uint32_t flags = 0;
    int frictionCombineMode = kCombineAverage;
    int restitutionCombineMode = kCombineAverage;

    bool IsValid() const;
};

// Capsule flag: the capsule is a thin probe, treated like a ray-swept segment.
constexpr std::uint32_t kCapsuleSweptShape = 1;

// A tire force curve: force rises from 0 at slip 0 to the extremum, then
// eases to the asymptote and stays there; every value is scaled by the stiffness factor.
struct TireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    // The force for a slip (its sign is ignored).
    float Evaluate(float slip) const;
};

struct WheelDesc
{
    float suspensionTravel = 1.0f;
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f; // 0 fully extended .. 1 fully compressed: where the spring is slack
    TireFunctionDesc longitudinal;
    TireFunctionDesc lateral;
    float inverseWheelMass = 1.0f;
    std::uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f; // radians about the shape's Y axis
};

struct ShapeDesc
{
    ShapeType type = ShapeType::kBox;
    Vec3 dimensions{1.0f, 1.0f, 1.0f}; // box half extents
    float radius = 1.0f;               // sphere and capsule
    float height = 1.0f;               // capsule: length of the cylinder part, along local Y
    CollisionMesh* mesh = nullptr;     // convex and triangle-mesh shapes
    HeightField* heightField = nullptr; // height-field shapes, with the scales below
    float heightScale = 1.0f;           // local y per unit of a sample's height
    float rowScale = 1.0f;              // local x per row
    float columnScale = 1.0f;           // local z per column
    std::uint16_t materialIndexHighBits = 0;
    std::uint16_t holeMaterial = kNoHoleMaterial; // triangles of this material are left out
    std::uint32_t capsuleFlags = 0;    // kCapsuleSweptShape
    WheelDesc wheel;                   // wheel shapes; radius is the wheel's
    std::uint32_t meshFlags = 0;       // MeshShapeFlag bits
    Pose localPose;
    std::uint32_t flags = kShapeDefaultFlags;
    std::uint16_t group = 0;
    std::uint16_t materialIndex = 0;
    bool ccd = false; // swept collision for fast bodies
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    void* userData = nullptr;

    bool IsValid() const;
};

struct BodyDesc
{
    Pose massLocalPose;
    Vec3 massSpaceInertia;
    float mass = 0.0f;
    Vec3 linearVelocity;
    Vec3 angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1.0f; // negative: the SDK's parameter
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    std::uint32_t solverIterationCount = 4;
    std::uint32_t flags = kBodyDefaultFlags;

    bool IsValid() const;
};

struct ActorDesc
{
    Pose globalPose;
    const BodyDesc* body = nullptr; // null: a static actor
    std::vector<ShapeDesc> shapes;
    float density = 0.0f;
    std::uint16_t group = 0;
    void* userData = nullptr;
};

struct SceneDesc
{
    Vec3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    std::uint32_t maxIterations = 8;
    bool variableTimestep = false;
};

struct Ray
{
    Vec3 origin;
    Vec3 direction; // unit length
};

struct RaycastHit
{
    Shape* shape = nullptr;
    Vec3 worldImpact;
    Vec3 worldNormal;
    std::uint32_t faceID = 0;
    std::uint16_t materialIndex = 0; // the shape's, or the hit triangle's on a height field
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

struct ContactPoint
{
    Shape* shapes[2] = {nullptr, nullptr}; // null for a shape released during the step
    Vec3 point;
    Vec3 normal; // from actor 1 towards actor 0
};

struct ContactPair
{
    Actor* actors[2] = {nullptr, nullptr};
    Vec3 sumNormalForce;
    Vec3 sumFrictionForce;
    std::vector<ContactPoint> points;
};

// Implemented by the kit's user; called inside Scene::FetchResults.
class TriggerReport
{
public:
    virtual ~TriggerReport() = default;
    virtual void OnTrigger(Shape& triggerShape, Shape& otherShape, std::uint32_t status) = 0;
};

class ContactReport
{
public:
    virtual ~ContactReport() = default;
    virtual void OnContactNotify(const ContactPair& pair, std::uint32_t events) = 0;
};

// Receives every hit of Scene::RaycastAll; answering false stops the cast.
class RaycastReport
{
public:
    virtual ~RaycastReport() = default;
    virtual bool OnHit(const RaycastHit& hit) = 0;
};

// Told of every joint the kit breaks; answering true lets the kit release it.
class JointBreakReport
{
public:
    virtual ~JointBreakReport() = default;
    virtual bool OnJointBreak(float breakingForce, Joint& joint) = 0;
};

// Where the kit's diagnostics go.
class OutputStream
{
public:
    virtual ~OutputStream() = default;
    virtual void ReportError(int code, const char* message, const char* file, int line) = 0;
    virtual void Print(const char* message) = 0;
};

} // namespace platform::physics
