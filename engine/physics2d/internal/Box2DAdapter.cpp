/*
 * Translates engine values into Box2D shapes, joint definitions and mass data. Collision radius
 * and bounce threshold come from the physics tuning record. One distance joint definition serves
 * as rod, rope or spring, depending on its length limits and stiffness.
 */
#include "engine/physics2d/internal/Box2DAdapter.h"

#include "engine/physics2d/Physics2DTuning.h"

namespace Orvex
{
// Points past b2_maxPolygonVertices are dropped. Set builds a convex hull and needs at least three
// points.
b2PolygonShape MakePolygonShape(const Vector2f* points, int count)
{
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int i = 0; i < count && i < b2_maxPolygonVertices; ++i)
        vertices[i] = ToB2(points[i]);
    b2PolygonShape shape;
    shape.Set(vertices, count < b2_maxPolygonVertices ? count : b2_maxPolygonVertices);
    shape.m_radius = GetPhysics2DTuning().polygonRadius;
    return shape;
}

// Makes an open chain: 4 points give the 3 edges 0-1, 1-2 and 2-3, while 0 or 1 point gives none.
// To close it, repeat the first point at the end.
std::vector<b2EdgeShape> MakeEdgeShapes(const Vector2f* points, int count)
{
    std::vector<b2EdgeShape> edges;
    for (int i = 0; i + 1 < count; ++i)
    {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(points[i]), ToB2(points[i + 1]));
        edge.m_radius = GetPhysics2DTuning().polygonRadius;
        edges.push_back(edge);
    }
    return edges;
}

void ApplyFixtureTuning(b2FixtureDef& definition)
{
    // Impacts slower than this threshold do not bounce.
    definition.restitutionThreshold = GetPhysics2DTuning().velocityThreshold;
}

void MakeRigidDistance(b2DistanceJointDef& definition, float length)
{
    definition.length = length;
    definition.minLength = length;
    definition.maxLength = length;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
}

// With no stiffness and a minimum of 0, the anchors move freely until they are maxLength apart.
void MakeRope(b2DistanceJointDef& definition, float maxLength)
{
    definition.length = maxLength;
    definition.minLength = 0.0f;
    definition.maxLength = maxLength;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
}

void MakeSpring(b2DistanceJointDef& definition, float length, float frequency, float dampingRatio)
{
    if (frequency <= 0.0f)
    {
        MakeRigidDistance(definition, length);
        return;
    }
    definition.length = length;
    definition.minLength = 0.0f;
    definition.maxLength = b2_maxFloat;
    // Bodies must already be set in the definition. The result depends on their masses, so it is
    // worked out for the masses of this moment.
    b2LinearStiffness(definition.stiffness, definition.damping, frequency, dampingRatio, definition.bodyA,
                      definition.bodyB);
}

void SetWheelSuspension(b2WheelJointDef& definition, float frequency, float dampingRatio)
{
    b2LinearStiffness(definition.stiffness, definition.damping, frequency, dampingRatio, definition.bodyA,
                      definition.bodyB);
}

// Moves the inertia to the body origin by the parallel axis theorem: mass 2, centre (3, 4) and
// inertia 1 give 1 + 2 * 25 = 51. An inertia of 0 stays 0, and the body then does not turn under
// torque. Box2D ignores the call for bodies that are not dynamic.
void SetBodyMassData(b2Body& body, float mass, const Vector2f& centre, float inertiaAboutCentre)
{
    b2MassData data;
    data.mass = mass;
    data.center = ToB2(centre);
    // The library takes the inertia about the body origin.
    data.I = inertiaAboutCentre > 0.0f ? inertiaAboutCentre + mass * SqrMagnitude(centre) : 0.0f;
    body.SetMassData(&data);
}

} // namespace Orvex
