#pragma once

// Every place where this module meets the physics library's 2.4 interface
// instead of the 2.3 one the component rules were written against:
//  - user data lives in the library's pointer fields;
//  - polygon and edge shapes take their skin radius from the settings, and
//    each fixture its bounce threshold (a world-wide value in 2.3);
//  - edges are two-sided edge shapes, one per segment (2.4 chains are one-sided);
//  - a rope joint is a distance joint with minimum 0 and maximum L, a rigid
//    distance joint has minimum = maximum = L, and spring frequency and
//    damping ratio become stiffness and damping through the library's helper
//    (frequency 0 keeps the 2.3 meaning: rigid);
//  - the library recomputes a body's mass data on every fixture, type or
//    fixed-rotation change, so callers reapply the mass rule right after.

#include "engine/base/math/Vector2.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace Orvex
{
class Collider2D;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 ToB2(const Vector2f& v)
{
    return b2Vec2(v.x, v.y);
}

inline Vector2f FromB2(const b2Vec2& v)
{
    return Vector2f(v.x, v.y);
}

inline Collider2D* ColliderOf(const b2Fixture* fixture)
{
    return fixture != nullptr ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                              : nullptr;
}

inline Rigidbody2D* RigidbodyOf(const b2Body* body)
{
    return body != nullptr ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

inline Joint2D* JointOf(const b2Joint* joint)
{
    return joint != nullptr ? reinterpret_cast<Joint2D*>(const_cast<b2Joint*>(joint)->GetUserData().pointer) : nullptr;
}

template <class T>
std::uintptr_t UserPointer(T* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

// A polygon from points IsValidBox2DPolygon accepted, with the settings' skin radius.
b2PolygonShape MakePolygonShape(const Vector2f* points, int count);
// One two-sided edge per segment of an open chain, with the settings' skin radius.
std::vector<b2EdgeShape> MakeEdgeShapes(const Vector2f* points, int count);
// The per-fixture values the settings decide.
void ApplyFixtureTuning(b2FixtureDef& definition);

// Distance joint kinds.
void MakeRigidDistance(b2DistanceJointDef& definition, float length);
void MakeRope(b2DistanceJointDef& definition, float maxLength);
// The bodies must be set on the definition.
void MakeSpring(b2DistanceJointDef& definition, float length, float frequency, float dampingRatio);
void SetWheelSuspension(b2WheelJointDef& definition, float frequency, float dampingRatio);

// Sets the body's mass data (mass, centre, inertia about the centre; dynamic bodies only).
void SetBodyMassData(b2Body& body, float mass, const Vector2f& centre, float inertiaAboutCentre);

} // namespace Orvex
