#pragma once

// Character controllers: an upright capsule moved by sweeps through a scene
// instead of by simulation. A move climbs steps up to the step offset, slides
// along what it hits and refuses slopes steeper than the slope limit; each
// shape it touches goes to the controller's hit report. Every controller has
// a kinematic actor with one capsule shape that follows it, so bodies feel it.

#include "platform/physics/KitTypes.h"

namespace platform::physics
{
class Controller;

// World positions of controllers are kept in double precision.
struct ExtendedVec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

enum ControllerCollisionFlag : std::uint32_t
{
    kControllerCollisionSides = 1,
    kControllerCollisionUp = 2,
    kControllerCollisionDown = 4,
};

struct ControllerShapeHit
{
    Controller* controller = nullptr;
    Shape* shape = nullptr;
    ExtendedVec3 worldPosition;
    Vec3 worldNormal;
    Vec3 direction;      // unit direction of the whole move
    float length = 0.0f; // length of the whole move
};

// Implemented by the kit's user; called during Controller::Move. Answers are
// reserved for future actions; 0 means none.
class ControllerHitReport
{
public:
    virtual ~ControllerHitReport() = default;
    virtual int OnShapeHit(const ControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(Controller& controller, Controller& other) = 0;
};

struct CapsuleControllerDesc
{
    ExtendedVec3 position;
    int upDirection = 1;       // Y
    float slopeLimit = 0.707f; // cosine of the steepest walkable slope; 0 walks any slope
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    float radius = 0.0f;
    float height = 0.0f; // the cylinder part, without the caps
    int interactionFlag = 0;
    int climbingMode = 0;
    ControllerHitReport* hitReport = nullptr;
    void* userData = nullptr;

    bool IsValid() const;
};

class Controller
{
public:
    void* userData = nullptr;

    // Moves by displacement against the shapes whose group bit is in activeGroups;
    // answers the ControllerCollisionFlag bits. Moves shorter than minDistance are ignored.
    std::uint32_t Move(const Vec3& displacement, std::uint32_t activeGroups, float minDistance, float sharpness);
    void SetPosition(const ExtendedVec3& position);
    ExtendedVec3 GetPosition() const;
    ExtendedVec3 GetFilteredPosition() const;
    void SetRadius(float radius);
    float GetRadius() const;
    void SetHeight(float height);
    float GetHeight() const;
    float GetSlopeLimit() const;
    float GetStepOffset() const;
    // Off: moves go through everything.
    void SetCollision(bool enabled);
    // Drops cached query bounds after the scene changed; nothing is cached here.
    void ReportSceneChanged();
    Actor& GetActor() const;

protected:
    Controller() = default;
    ~Controller() = default;
};

class ControllerManager
{
public:
    static ControllerManager* Create();
    // Releases the controllers still alive, then the manager.
    void Release();
    // Null for an invalid description.
    Controller* CreateController(Scene& scene, const CapsuleControllerDesc& desc);
    void ReleaseController(Controller& controller);
    void PurgeControllers();
    int GetControllerCount() const;

protected:
    ControllerManager() = default;
    ~ControllerManager() = default;
};

} // namespace platform::physics
