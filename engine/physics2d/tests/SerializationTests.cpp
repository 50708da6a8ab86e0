// TransferChecks.h leans on these two being included before it.
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/TypeTree.h"

#include "engine/core/object/SerializeUtility.h"
#include "engine/core/tests/TransferChecks.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/WheelJoint2D.h"
#include "engine/physics2d/tests/Physics2DTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
using physics2d_test::Physics2DTest;

namespace
{
// One serialized class: its settings changed away from the defaults.
struct SerializedCase
{
    const char* name;
    // Must belong to the class that change casts to, as Object::Produce makes the object from this
    // number.
    int classID;
    std::function<void(Object&)> change;
};

// Adapts a change written for T to the Object& signature that the table stores. The static_cast is
// unchecked, so a row whose classID makes some other type would have undefined behaviour.
template <class T>
std::function<void(Object&)> Change(std::function<void(T&)> change)
{
    // Captured by copy, as the parameter is gone by the time the table calls the lambda.
    return [change](Object& object) { change(static_cast<T&>(object)); };
}

const std::vector<SerializedCase>& Cases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SerializedCase> cases = {
        {"Physics2DSettings", kPhysics2DSettingsClassID,
         Change<Physics2DSettings>(
             [](Physics2DSettings& s)
             {
                 s.SetGravity(Vector2f(1.5f, -20.0f));
                 // 0xFFFFFF7F is all ones except bit 7, so row 3 of the matrix ignores layer 7.
                 s.SetLayerCollisionMask(3, 0xFFFFFF7Fu);
                 s.SetRaycastsHitTriggers(false);
                 s.SetChangeStopsCallbacks(true);
             })},
        {"PhysicsMaterial2D", kPhysicsMaterial2DClassID,
         Change<PhysicsMaterial2D>(
             [](PhysicsMaterial2D& m)
             {
                 m.SetFriction(0.9f);
                 m.SetBounciness(0.25f);
             })},
        {"Rigidbody2D", kRigidbody2DClassID,
         Change<Rigidbody2D>(
             [](Rigidbody2D& r)
             {
                 // The test produces and resets the object but does not attach it to a GameObject,
                 // so the setters in these rows run on a bare component.
                 r.SetMass(3.0f);
                 r.SetLinearDrag(0.5f);
                 r.SetGravityScale(-2.0f);
                 r.SetIsKinematic(true);
                 r.SetInterpolation(kExtrapolate);
                 r.SetSleepingMode(kStartAsleep);
             })},
        {"BoxCollider2D", kBoxCollider2DClassID,
         Change<BoxCollider2D>(
             [](BoxCollider2D& b)
             {
                 b.SetIsTrigger(true);
                 b.SetSize(Vector2f(2.0f, 3.0f));
                 b.SetCenter(Vector2f(-1.0f, 4.0f));
             })},
        {"CircleCollider2D", kCircleCollider2DClassID,
         Change<CircleCollider2D>(
             [](CircleCollider2D& c)
             {
                 c.SetRadius(7.0f);
                 c.SetCenter(Vector2f(0.5f, 0.25f));
             })},
        {"EdgeCollider2D", kEdgeCollider2DClassID,
         Change<EdgeCollider2D>(
             [](EdgeCollider2D& e)
             {
                 const Vector2f points[] = {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, -1.0f}};
                 // The count is passed separately and has to match the array above.
                 e.SetPoints(points, 3);
             })},
        {"PolygonCollider2D", kPolygonCollider2DClassID,
         Change<PolygonCollider2D>(
             [](PolygonCollider2D& p) {
                 // Two triangles and then an empty path, so the nested lists are written with
                 // lengths 3, 3 and 0.
                 p.SetPaths(
                     {{{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}}, {{1.0f, 1.0f}, {2.0f, 1.0f}, {1.0f, 2.0f}}, {}});
             })},
        {"DistanceJoint2D", kDistanceJoint2DClassID,
         Change<DistanceJoint2D>(
             [](DistanceJoint2D& j)
             {
                 // Of the joint rows only this one changes the collide flag and the two anchors.
                 j.SetCollideConnected(true);
                 j.SetAnchor(Vector2f(1.0f, 2.0f));
                 j.SetConnectedAnchor(Vector2f(-3.0f, 0.5f));
                 j.SetDistance(2.5f);
                 j.SetMaxDistanceOnly(true);
             })},
        {"HingeJoint2D", kHingeJoint2DClassID,
         Change<HingeJoint2D>(
             [](HingeJoint2D& j)
             {
                 // These settings are public fields written directly, as in the slider and wheel
                 // rows, so no setter runs.
                 j.m_UseMotor = true;
                 j.m_Motor.m_MotorSpeed = 180.0f;
                 j.m_UseLimits = true;
                 j.m_AngleLimits.m_LowerAngle = -30.0f;
                 j.m_AngleLimits.m_UpperAngle = 45.0f;
             })},
        {"SliderJoint2D", kSliderJoint2DClassID,
         Change<SliderJoint2D>(
             [](SliderJoint2D& j)
             {
                 j.m_Angle = 30.0f;
                 j.m_UseMotor = true;
                 // Here the motor's force changes and its speed keeps the default, the reverse of
                 // the hinge row.
                 j.m_Motor.m_MaximumMotorForce = 50.0f;
                 j.m_TranslationLimits.m_LowerTranslation = -1.0f;
                 j.m_TranslationLimits.m_UpperTranslation = 2.0f;
             })},
        {"SpringJoint2D", kSpringJoint2DClassID,
         Change<SpringJoint2D>(
             [](SpringJoint2D& j)
             {
                 j.SetDistance(3.0f);
                 j.SetDampingRatio(0.5f);
                 j.SetFrequency(4.0f);
             })},
        {"WheelJoint2D", kWheelJoint2DClassID,
         Change<WheelJoint2D>(
             [](WheelJoint2D& j)
             {
                 j.m_Suspension.m_DampingRatio = 0.2f;
                 j.m_Suspension.m_Frequency = 5.0f;
                 j.m_Suspension.m_Angle = 45.0f;
                 j.m_UseMotor = true;
                 j.m_Motor.m_MotorSpeed = -90.0f;
             })},
    };
    return cases;
}

// Serializes into a fresh vector, so two results can be compared byte for byte or handed straight
// to a reader.
std::vector<std::uint8_t> Written(Object& object)
{
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(object, bytes);
    return bytes;
}

} // namespace

class Serialization2D : public Physics2DTest
{
};

// Each class's changed settings are written, read into a fresh object and
// written again identically; the changes reach the stream (it differs from
// the defaults').
TEST_F(Serialization2D, EveryClassRoundTripsItsSettings)
{
    for (const SerializedCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        Object* defaults = Object::Produce(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        Object* changed = Object::Produce(c.classID, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(defaults, nullptr);
        // Both objects start from Reset, so a difference between their streams comes from the
        // row's change.
        defaults->Reset();
        changed->Reset();
        c.change(*changed);
        EXPECT_TRUE(TransferRoundTripsExactly(*changed));
        // A setting missing from the stream could still pass the round trip above, as both writes
        // would leave it out. One byte that differs from the defaults is enough here.
        EXPECT_NE(Written(*changed), Written(*defaults));
        // These were not made through the fixture's Make or Add, so the test destroys them itself.
        // The two checks above are EXPECT and not ASSERT, which lets a failed row still reach this
        // cleanup.
        DestroySingleObject(defaults);
        DestroySingleObject(changed);
    }
}

// The values read back are the ones written, not just the same bytes.
TEST_F(Serialization2D, ReadBackValuesAreTheWrittenOnes)
{
    auto* box = ProduceObject<BoxCollider2D>();
    box->Reset();
    box->SetSize(Vector2f(2.0f, 3.0f));
    box->SetIsTrigger(true);
    auto* copy = ProduceObject<BoxCollider2D>();
    // No setter touches the copy, so the values checked below have to come from these bytes.
    ReadObjectFromVector(*copy, Written(*box));
    EXPECT_EQ(copy->GetSize().x, 2.0f);
    EXPECT_EQ(copy->GetSize().y, 3.0f);
    EXPECT_TRUE(copy->GetIsTrigger());

    auto* polygon = ProduceObject<PolygonCollider2D>();
    polygon->Reset();
    polygon->SetPaths({{{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}}, {}});
    auto* polygonCopy = ProduceObject<PolygonCollider2D>();
    ReadObjectFromVector(*polygonCopy, Written(*polygon));
    // Fatal on a mismatch, since the next lines index paths 0 and 1.
    ASSERT_EQ(polygonCopy->GetPolygon().m_Paths.size(), 2u);
    EXPECT_EQ(polygonCopy->GetPolygon().m_Paths[0].size(), 3u);
    // Point 2 is the last corner, (4, 4), so a list cut short or shifted would show here.
    EXPECT_EQ(polygonCopy->GetPolygon().m_Paths[0][2].y, 4.0f);
    EXPECT_TRUE(polygonCopy->GetPolygon().m_Paths[1].empty());

    // The casts give the braced list a single element type; with mixed pointer types it could not
    // be deduced.
    for (Object* object : {static_cast<Object*>(box), static_cast<Object*>(copy), static_cast<Object*>(polygon),
                           static_cast<Object*>(polygonCopy)})
        DestroySingleObject(object);
}

} // namespace Orvex
