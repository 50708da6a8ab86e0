/*
 * Checks Transform against results worked out separately: matrix products, quaternions divided by
 * their length, and written-out event lists. Objects come from Make, which hands root objects to
 * TearDown for destruction, and Record attaches a component that writes change and parent messages
 * to the shared EventLog. That log is emptied by SetUp and again by Record, so recorders have to
 * be attached before the action whose messages are compared. Tests that move an object into or out
 * of a hierarchy must keep m_Roots in step by hand.
 */
#include "engine/base/math/MatrixKernels.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{
constexpr float kTolerance = 1e-4f;

// Compares by component with an absolute tolerance, so large coordinates need a wider one than the
// default.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance = kTolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Applies a matrix to a point as a reference for TransformPoint. Get takes row, then column, and
// the translation sits in column 3. The bottom row is ignored, so this holds for affine matrices
// and not for projections.
Vector3f MultiplyPoint(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}

Quaternionf EulerDegrees(float x, float y, float z)
{
    Quaternionf q;
    // The factor is pi / 180, as EulerToQuaternion takes radians. It returns the result through
    // its first argument.
    EulerToQuaternion(q, Vector3f(x, y, z) * 0.017453294f);
    return q;
}

class TransformTest : public ::testing::Test
{
protected:
    // The log is shared by all tests in the program, so leftovers from an earlier one are dropped
    // first.
    void SetUp() override { EventLog().clear(); }
    void TearDown() override
    {
        for (GameObject* gameObject : m_Roots)
            DestroyHierarchy(*gameObject);
    }
    // Objects with a parent are not listed, because DestroyHierarchy on the root takes them along;
    // listing them too would destroy them twice.
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        GameObject& gameObject = NewGameObject(name, parent);
        if (parent == nullptr)
            m_Roots.push_back(&gameObject);
        return *gameObject.QueryTransform();
    }
    // Adds the recorder and then empties the log, so messages sent while adding it do not count.
    // This also drops anything logged earlier by other recorders.
    RecordingComponent& Record(Transform& transform)
    {
        auto& component = AddNew<RecordingComponent>(transform.GetGameObject());
        component.m_Tag = transform.GetGameObject().GetName();
        EventLog().clear();
        return component;
    }
    std::vector<GameObject*> m_Roots;
};
} // namespace

TEST_F(TransformTest, LocalScaleKinds)
{
    struct Case
    {
        Vector3f scale;
        int kind;
    };
    // The mirrored bit follows the sign of the product of the axes: (-2, -2, -2) gives -8 and is
    // mirrored, (-1, -1, 1) gives 1 and is not. A negative axis rules out the uniform kind even
    // when all three are equal. A difference of 0.00005 from 1 still counts as no scale.
    const Case cases[] = {
        {{2, 2, 2}, kUniformScaleKind},
        {{-2, -2, -2}, kNonUniformScaleKind | kMirroredScaleKind},
        {{1, 1, 1.00005f}, kNoScaleKind},
        {{1, 2, 3}, kNonUniformScaleKind},
        {{1, -2, 3}, kNonUniformScaleKind | kMirroredScaleKind},
        {{-1, -1, 1}, kNonUniformScaleKind},
    };
    Transform& transform = Make("scaled");
    for (const Case& c : cases)
    {
        transform.SetLocalScale(c.scale);
        EXPECT_EQ(transform.GetLocalScaleKind(), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST_F(TransformTest, TwoMirrorsCancelInTheWorldKind)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    parent.SetLocalScale(Vector3f(1, -1, 1));
    child.SetLocalScale(Vector3f(1, -1, 1));
    // 6 is the non-uniform and the mirrored bit together.
    EXPECT_EQ(child.GetLocalScaleKind(), 6);
    int kind = -1;
    child.GetLocalToWorldMatrix(&kind);
    // The real world scale is (1, 1, 1), yet the non-uniform bit stays. Kinds are combined along
    // the parents, where two mirrored bits cancel, and are not worked out anew from the product.
    EXPECT_EQ(kind, kNonUniformScaleKind);
    Vector3f position;
    Quaternionf rotation;
    EXPECT_EQ(child.GetPositionRotationAndScaleKind(position, rotation), kNonUniformScaleKind);
}

TEST_F(TransformTest, WorldAndLocalConversionsAgreeWithTheMatrixProducts)
{
    Transform& root = Make("root");
    Transform& middle = Make("middle", &root);
    Transform& leaf = Make("leaf", &middle);
    // The three levels mix a uniform scale, a non-uniform one and none, so the combined kind must
    // come out as non-uniform.
    root.SetLocalTRS(Vector3f(1, 2, 3), EulerDegrees(10, 20, 30), Vector3f(2, 2, 2));
    middle.SetLocalTRS(Vector3f(-4, 0.5f, 2), EulerDegrees(-45, 90, 5), Vector3f(1, 3, 0.5f));
    leaf.SetLocalTRS(Vector3f(0.25f, -1, 7), EulerDegrees(0, 0, 60), Vector3f(1, 1, 1));

    Matrix4x4f rootMatrix, middleMatrix, leafMatrix, product, expected;
    rootMatrix.SetTRS(root.GetLocalPosition(), root.GetLocalRotation(), root.GetLocalScale());
    middleMatrix.SetTRS(middle.GetLocalPosition(), middle.GetLocalRotation(), middle.GetLocalScale());
    leafMatrix.SetTR(leaf.GetLocalPosition(), leaf.GetLocalRotation());
    // The parent stands on the left: root * middle * leaf. A point is thus taken through the
    // leaf's values first and the root's last.
    MatrixProduct4x4(&rootMatrix, &middleMatrix, &product);
    MatrixProduct4x4(&product, &leafMatrix, &expected);

    int kind = 0;
    ExpectNear(leaf.GetLocalToWorldMatrix(&kind), expected);
    EXPECT_EQ(kind, kNonUniformScaleKind);
    ExpectNear(leaf.GetPosition(), MultiplyPoint(expected, Vector3f(0, 0, 0)));

    const Vector3f point(0.3f, -2, 5);
    ExpectNear(leaf.TransformPoint(point), MultiplyPoint(expected, point));
    // Points, vectors and directions go through different conversions, so each pair is checked to
    // undo itself, here under a rotated parent with non-uniform scale.
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(point)), point);
    ExpectNear(leaf.InverseTransformVector(leaf.TransformVector(point)), point);
    ExpectNear(leaf.InverseTransformDirection(leaf.TransformDirection(point)), point);

    Matrix4x4f identity, roundTrip;
    identity.SetIdentity();
    const Matrix4x4f worldToLocal = leaf.GetWorldToLocalMatrix();
    MatrixProduct4x4(&worldToLocal, &leaf.GetLocalToWorldMatrix(), &roundTrip);
    ExpectNear(roundTrip, identity);

    // World setters land where asked and report through the local values.
    leaf.SetPosition(Vector3f(10, 20, 30));
    // The position passes through the inverse of the parents' matrix and back, and the numbers are
    // larger, hence the wider tolerance.
    ExpectNear(leaf.GetPosition(), Vector3f(10, 20, 30), 1e-3f);
    const Quaternionf target = EulerDegrees(15, 25, 35);
    leaf.SetRotation(target);
    const Quaternionf world = leaf.GetRotation();
    // q and -q are the same rotation, so the absolute value of the dot product has to be 1, not
    // the components equal.
    EXPECT_NEAR(std::fabs(Dot(world, target)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, DeepHierarchyMatchesTheProductAndFillsTheCaches)
{
    Transform* transforms[100];
    transforms[0] = &Make("level0");
    for (int i = 1; i < 100; ++i)
        transforms[i] = &Make("level", transforms[i - 1]);
    // Builds the expected matrix step by step, multiplying each level's local matrix on the right,
    // without using any world matrix of the hierarchy.
    Matrix4x4f expected;
    expected.SetIdentity();
    for (int i = 0; i < 100; ++i)
    {
        transforms[i]->SetLocalTRS(Vector3f(0.1f * i, 0.05f, -0.02f * i), EulerDegrees(0.5f * i, 1, 0),
                                   Vector3f(1, 1, 1));
        Matrix4x4f local, next;
        transforms[i]->GetLocalMatrix(local);
        MatrixProduct4x4(&expected, &local, &next);
        expected = next;
    }
    ExpectNear(transforms[99]->GetLocalToWorldMatrix(), expected, 1e-3f);
    // One request for the deepest matrix fills a limited stretch of caches: levels 99 down to 69
    // are 31 transforms, and level 68 (99 - 31) is the base they build on. Level 67 and those
    // above must not be assumed valid afterwards.
    for (int i = 99; i >= 69; --i)
        EXPECT_TRUE(transforms[i]->IsCacheValid()) << i;
    EXPECT_TRUE(transforms[68]->IsCacheValid()) << "the 31st ancestor is the base";
    EXPECT_FALSE(transforms[67]->IsCacheValid());
}

TEST_F(TransformTest, InverseOfAZeroScaleIsZeroNotInfinite)
{
    Transform& transform = Make("flat");
    transform.SetLocalScale(Vector3f(0, 2, 2));
    // The inverse of a zero axis is taken as 0, so x is 5 * 0 = 0 where a division would give
    // infinity. The other axes invert as usual: y is 4 / 2 = 2.
    const Vector3f local = transform.InverseTransformPoint(Vector3f(5, 4, 4));
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
}

TEST_F(TransformTest, RotationSettersNormalise)
{
    Transform& transform = Make("rotated");
    // A zero quaternion has no direction to normalise, so it becomes the identity instead of a
    // division by zero.
    transform.SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    transform.SetLocalRotation(Quaternionf(0, 0, 0, 2));
    EXPECT_EQ(transform.GetLocalRotation(), Quaternionf(0, 0, 0, 1));

    transform.SetLocalEulerAngles(Vector3f(-90, 0, 0));
    // The angle comes back as -90 + 360 = 270. The tolerance is wide because angles are recovered
    // poorly from a rotation at a pitch of 90 degrees.
    ExpectNear(transform.GetLocalEulerAngles(), Vector3f(270, 0, 0), 1e-2f);

    const Quaternionf before = transform.GetLocalRotation();
    transform.RotateAroundLocal(Vector3f(0, 0.001f, 0), 1.0f); // squared length 1e-6 is below the threshold
    // Compared exactly: an axis that is too short must leave the rotation alone, without even
    // normalising it again.
    EXPECT_EQ(transform.GetLocalRotation(), before);
    transform.SetLocalRotation(Quaternionf(0, 0, 0, 1));
    // The axis need not have unit length, here it is 2, and the angle is in radians. A quarter
    // turn about y takes x to -z.
    transform.RotateAroundLocal(Vector3f(0, 2, 0), 3.14159265f / 2);
    ExpectNear(transform.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1));
}

// A stored rotation is the given one divided by its length, to the bit: a shortcut for rotations
// that are nearly unit (a reciprocal, a tolerance) would move simulated bodies off their poses.
TEST_F(TransformTest, StoredRotationsAreTheirDivisionByTheLengthToTheBit)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    const auto divided = [](const Quaternionf& q)
    {
        // The brackets fix the order of the additions. Float sums depend on it in the last bit, so
        // another grouping could fail the comparison without any real change.
        const float length = std::sqrt(((q.x * q.x + q.y * q.y) + q.z * q.z) + q.w * q.w);
        return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    };
    const auto expectBits = [](const Quaternionf& actual, const Quaternionf& expected, const char* setter)
    {
        const float a[4] = {actual.x, actual.y, actual.z, actual.w};
        const float e[4] = {expected.x, expected.y, expected.z, expected.w};
        // Compares the stored bits because == takes -0.0 and 0.0 as equal. The components are
        // copied to plain arrays first, so the layout of Quaternionf does not matter.
        EXPECT_EQ(std::memcmp(a, e, sizeof a), 0)
            << setter << ": " << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
    };
    // 1.00000012 and 0.99999994 are the floats next to 1 on either side, where a tolerance for
    // "already unit" would skip the division. The entry with -0.0 checks that the sign of a zero
    // survives.
    std::vector<Quaternionf> rotations{
        Quaternionf(0, 0, 0, 1),           Quaternionf(-0.0f, 0, 0, 1),         Quaternionf(0, 0, 0, 1.00000012f),
        Quaternionf(0, 0, 0, 0.99999994f), Quaternionf(0.5f, 0.5f, 0.5f, 0.5f), Quaternionf(0, 0.6f, 0, 0.8f)};
    for (int i = 0; i < 240; ++i)
    {
        const Quaternionf q = EulerDegrees(i * 7.3f, i * 13.1f - 90.0f, i * 3.7f);
        rotations.push_back(q);
        // Just off unit length either way, as a step's rounding leaves them.
        const float off = i % 2 == 0 ? 1.00000012f : 0.99999994f;
        rotations.push_back(Quaternionf(q.x * off, q.y * off, q.z * off, q.w * off));
    }
    for (const Quaternionf& q : rotations)
    {
        const Quaternionf expected = divided(q);
        // The parent is a root, so local and world rotation are the same and the three normalising
        // setters must store the same bits.
        parent.SetLocalRotation(q);
        expectBits(parent.GetLocalRotation(), expected, "local");
        parent.SetRotation(q);
        expectBits(parent.GetLocalRotation(), expected, "world");
        parent.SetPositionAndRotation(Vector3f(1, 2, 3), q);
        expectBits(parent.GetLocalRotation(), expected, "pose");
        EXPECT_EQ(parent.GetLocalPosition(), Vector3f(1, 2, 3));
        // A rotation said to be unit already is kept on a root as it is.
        parent.SetPositionAndUnitRotation(Vector3f(3, 2, 1), q);
        expectBits(parent.GetLocalRotation(), q, "unit pose");
        EXPECT_EQ(parent.GetLocalPosition(), Vector3f(3, 2, 1));
    }
    // Under a parent the rotation is made local first; the pose setter agrees with the two single ones.
    parent.SetPositionAndRotation(Vector3f(0, 1, 0), EulerDegrees(10, 20, 30));
    for (const Quaternionf& q : rotations)
    {
        // The two single setters give the reference, which is saved before the pose setters
        // overwrite it. Unlike on a root, the unit variant must give the same bits here even for
        // inputs slightly off unit length.
        child.SetPosition(Vector3f(4, 5, 6));
        child.SetRotation(q);
        const Vector3f position = child.GetLocalPosition();
        const Quaternionf rotation = child.GetLocalRotation();
        child.SetPositionAndRotation(Vector3f(4, 5, 6), q);
        EXPECT_EQ(child.GetLocalPosition(), position);
        expectBits(child.GetLocalRotation(), rotation, "child pose");
        child.SetPositionAndUnitRotation(Vector3f(4, 5, 6), q);
        EXPECT_EQ(child.GetLocalPosition(), position);
        expectBits(child.GetLocalRotation(), rotation, "child unit pose");
    }
}

TEST_F(TransformTest, ChangeMasksReachTheHierarchy)
{
    Transform& parent = Make("p");
    Transform& child = Make("c", &parent);
    Record(child);
    Record(parent);

    parent.SetLocalScale(Vector3f(2, 2, 2));
    // The masks are sums of bits: position is 1, rotation 2 and scale 8, so this setter reports
    // all three, 1 + 2 + 8 = 11. The parent is told before the child.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"changed p 11", "changed c 11"}));

    EventLog().clear();
    parent.SetLocalPosition(Vector3f(1, 0, 0));
    child.SetLocalRotation(EulerDegrees(0, 30, 0));
    // Changes travel down and not up: moving the parent reaches both, turning the child reaches
    // the child alone.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"changed p 1", "changed c 1", "changed c 2"}));

    // A pose set with a unit rotation tells the same as one that normalises it.
    EventLog().clear();
    parent.SetPositionAndUnitRotation(Vector3f(1, 0, 0), EulerDegrees(0, 10, 0));
    child.SetPositionAndUnitRotation(Vector3f(2, 0, 0), EulerDegrees(0, 20, 0));
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"changed p 3", "changed c 3", "changed c 3"}));

    // Deferred setters gather bits until the subtree's pending changes are sent.
    EventLog().clear();
    child.SetLocalPositionIfChanged(child.GetLocalPosition());
    EXPECT_EQ(child.GetPendingChangeMask(), 0);
    const Quaternionf r = child.GetLocalRotation();
    child.SetLocalRotationIfChanged(Quaternionf(-r.x, -r.y, -r.z, -r.w));
    EXPECT_EQ(child.GetPendingChangeMask(), 0) << "-q is the same rotation";
    child.SetLocalScaleIfChanged(Vector3f(3, 3, 3));
    child.SetLocalPositionIfChanged(Vector3f(0, 1, 0));
    EXPECT_TRUE(EventLog().empty());
    // Sent from the parent, though the child holds the bits: 8 for scale plus 1 for position gives
    // 9. The parent has nothing pending and so gets no message.
    parent.SendPendingChanges();
    EXPECT_EQ(EventLog(), std::vector<std::string>{"changed c 9"});
}

TEST_F(TransformTest, SiblingOrderChangesAreSilentWithoutReceivers)
{
    Transform& parent = Make("parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    // Indices outside the list are clamped: 5 becomes the last place, 2, and -3 becomes 0. The
    // others keep their order, so the final list is c, a, b.
    c.SetSiblingIndex(0);
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(parent.GetChild(0), &c);
    c.SetSiblingIndex(5);
    EXPECT_EQ(parent.GetChild(2), &c);
    c.SetSiblingIndex(-3);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
    parent.SetSiblingIndex(3); // a root: nothing
}

TEST_F(TransformTest, SetParentRefusesCyclesAndKeepsWorldOrLocalValues)
{
    Transform& root = Make("root");
    Transform& child = Make("child", &root);
    Transform& grandchild = Make("grandchild", &child);
    Record(child);
    EXPECT_FALSE(child.SetParent(&grandchild));
    EXPECT_FALSE(child.SetParent(&child));
    // A refused move sends no message and leaves the parent as it was.
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(child.GetParent(), &root);

    root.SetLocalTRS(Vector3f(5, 0, 0), EulerDegrees(0, 90, 0), Vector3f(2, 2, 2));
    child.SetLocalPosition(Vector3f(1, 0, 0));
    // The local point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (5, 0,
    // -2). Once the child is a root, its local position must be that same value.
    const Vector3f world = child.GetPosition();
    ASSERT_TRUE(child.SetParent(nullptr, kWorldPositionStays));
    ExpectNear(child.GetPosition(), world);
    ExpectNear(child.GetLocalPosition(), world);
    ExpectNear(child.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(grandchild.GetParent(), &child);
    // The child is a root now, so it is listed for TearDown in case the next assertion ends the
    // test.
    m_Roots.push_back(&child.GetGameObject());

    ASSERT_TRUE(child.SetParent(&root, kLocalPositionStays));
    // Back under root, the child goes with root's hierarchy. Its entry must go, or it would be
    // destroyed twice.
    m_Roots.pop_back();
    // Its local position is still (5, 0, -2), which under root now lies at (1, 0, -10) in the
    // world.
    ExpectNear(child.GetLocalPosition(), world); // local values kept, so it moves in the world
}

TEST_F(TransformTest, SetParentToTheCurrentParentMovesToTheEndWithAllMessages)
{
    Transform& parent = Make("parent");
    Transform& first = Make("first", &parent);
    Make("second", &parent);
    Record(parent);
    auto& recorder = Record(first);
    recorder.m_Tag = "first";
    // Not a no-op: with the same parent given, the child goes behind its siblings and the usual
    // messages are sent. Mask 32 stands for the parent change, without the position, rotation or
    // scale bits, and the parent's own recorder hears nothing.
    ASSERT_TRUE(first.SetParent(&parent));
    EXPECT_EQ(first.GetSiblingIndex(), 1);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"changed first 32", "parent first"}));
}

TEST_F(TransformTest, GetChildChecksItsIndex)
{
    Transform& parent = Make("parent");
    Transform& only = Make("only", &parent);
    EXPECT_EQ(parent.GetChild(0), &only);
    // An index out of range gives null instead of an error, also for negative values and for a
    // transform without children.
    EXPECT_EQ(parent.GetChild(1), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
    EXPECT_EQ(only.GetChild(0), nullptr);
}

TEST_F(TransformTest, FindByRelativePaths)
{
    Transform& root = Make("findroot");
    Transform& a1 = Make("a", &root);
    Transform& a2 = Make("a", &root);
    Transform& b = Make("b", &a2);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find(".."), nullptr);
    EXPECT_EQ(b.Find(".."), &a2);
    EXPECT_EQ(root.Find("a"), &a1);
    // The first "a" has no child "b", so taking the first match at each level and stopping there
    // would return null.
    EXPECT_EQ(root.Find("a/b"), &b) << "the search goes on with the next matching sibling";
    EXPECT_EQ(b.Find("../../a/b"), &b);
    // Two dots mean the parent when they are a whole path element; here they are just the start of
    // a name that no child has.
    EXPECT_EQ(root.Find("..x"), nullptr);
    EXPECT_EQ(root.Find("a/c"), nullptr);
}

TEST_F(TransformTest, PathsMatchWholeNamesOnly)
{
    Transform& foo = Make("Foo");
    Transform& bar = Make("Bar", &foo);
    Transform& fooBar = Make("FooBar");
    Transform& x = Make("x", &fooBar);
    EXPECT_EQ(FindActiveTransformByPath("/Foo/Bar"), &bar);
    EXPECT_EQ(FindActiveTransformByPath("FooBar/x"), &x);
    EXPECT_EQ(MatchGameObjectPath("FooBar/x", foo.GetGameObject(), false), nullptr)
        << "\"Foo\" must not take \"FooBar/x\"";
    EXPECT_EQ(MatchGameObjectPath("Foo/", foo.GetGameObject(), true), &foo);
    EXPECT_EQ(FindActiveTransformByPath("/Bar"), nullptr) << "absolute paths start at roots";
    // Without the leading slash a path may begin at any level, so the child is found by its name
    // alone. It must not match the end of "FooBar".
    EXPECT_EQ(FindActiveTransformByPath("Bar"), &bar);
    EXPECT_EQ(FindActiveTransformByPath("/"), nullptr);
    bar.GetGameObject().Deactivate(kDeactivateNormal);
    EXPECT_EQ(FindActiveTransformByPath("/Foo/Bar"), nullptr) << "inactive game objects are never found";
}

TEST_F(TransformTest, ConsistencyRepairOfLoadedValuesAndChildLists)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    // Writes to the child list directly, past SetParent, to build a state that a damaged file
    // could load: three entries for one child.
    auto& children = parent.GetChildrenInternal();
    children.push_back(&child);
    children.push_back(&child);
    parent.SetLocalScale(Vector3f(std::numeric_limits<float>::quiet_NaN(), 2, 2));
    parent.SetLocalRotation(Quaternionf(0, 0, 0, 1));
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    parent.CheckConsistency();
    EXPECT_EQ(parent.GetChildrenCount(), 1);
    // Two extra links are removed, yet one message covers them.
    EXPECT_EQ(log.EntriesContaining("CheckConsistency: Transform child is linked multiple times to parent; "
                                    "removed extraneous links from parent"),
              1u);
    // The NaN axis becomes 0 and the two valid axes are kept.
    EXPECT_EQ(parent.GetLocalScale(), Vector3f(0, 2, 2));
}

TEST_F(TransformTest, LossyScaleAndResidualScale)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    parent.SetLocalScale(Vector3f(2, 2, 2));
    child.SetLocalScale(Vector3f(3, 3, 3));
    child.SetLocalRotation(EulerDegrees(0, 45, 0));
    // Uniform scales multiply, 2 * 3 = 6 per axis, and the 45 degree turn makes no difference to
    // them.
    ExpectNear(child.GetWorldScaleLossy(), Vector3f(6, 6, 6));

    Matrix4x4f matrix, residual;
    float uniform = 0;
    // With a uniform scale the matrix keeps the scale and the factor is returned beside it.
    EXPECT_EQ(child.GetLocalToWorldMatrixAndResidualScale(matrix, residual, uniform), kUniformScaleKind);
    EXPECT_FLOAT_EQ(uniform, 6.0f);
    ExpectNear(matrix, child.GetLocalToWorldMatrix());

    child.SetLocalScale(Vector3f(1, 4, 1));
    EXPECT_EQ(child.GetLocalToWorldMatrixAndResidualScale(matrix, residual, uniform), kNonUniformScaleKind);
    // In the non-uniform case the factor must be set back to 1, as the variable still holds 6. The
    // matrix comes without scale, and the scale is in the residual: 2 * (1, 4, 1) = (2, 8, 2).
    EXPECT_EQ(uniform, 1.0f);
    ExpectNear(matrix, child.GetLocalToWorldMatrixNoScale());
    // The residual is the scale left once rotation and position are taken out.
    EXPECT_NEAR(residual.Get(1, 1), 8.0f, kTolerance);
    EXPECT_NEAR(residual.Get(0, 0), 2.0f, kTolerance);
    Matrix4x4f cachedResidual;
    EXPECT_EQ(child.GetResidualScaleMatrix(cachedResidual), kNonUniformScaleKind);
    ExpectNear(cachedResidual, residual);
}

TEST_F(TransformTest, MovingALocalPointAndRotatingAboutAWorldAxis)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    parent.SetLocalRotation(EulerDegrees(0, 90, 0));
    // The first argument is the target in the world, the second the point in the child's own
    // space.
    child.MoveLocalPointTo(Vector3f(3, 4, 5), Vector3f(1, 0, 0));
    ExpectNear(child.TransformPoint(Vector3f(1, 0, 0)), Vector3f(3, 4, 5));

    child.SetRotation(Quaternionf(0, 0, 0, 1));
    // The parent's turn makes the spaces differ: the world z axis is (-1, 0, 0) in the parent's
    // space, so applying the axis there unconverted would give another rotation.
    child.RotateAround(Vector3f(0, 0, 1), 3.14159265f / 2); // about the world z axis
    ExpectNear(child.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
}

TEST_F(TransformTest, AwakeAfterLoadAnnouncesOnlyWhatWasNotReadFromAFile)
{
    Transform& transform = Make("loaded");
    Record(transform);
    transform.AwakeAfterLoad(kAwakeFromFileThreaded);
    transform.AwakeAfterLoad(kAwakeFromFile);
    EXPECT_TRUE(EventLog().empty());
    // Values loaded from a file do not pass through the setters, so the cached matrix must count
    // as stale after the load.
    EXPECT_FALSE(transform.IsCacheValid());
    transform.AwakeAfterLoad(kAwakeCreatedOrCloned);
    // 75 is 64 + 8 + 2 + 1: position, rotation and scale as in a direct scale change, plus one
    // further bit.
    EXPECT_EQ(EventLog(), std::vector<std::string>{"changed loaded 75"});
}

TEST_F(TransformTest, HierarchyIsLockedWhileItsParentIsBeingActivated)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    Transform& other = Make("other");
    auto& recorder = Record(child);
    bool refused = true;
    // Tries the move from inside the parent's deactivation, the moment at which the hierarchy is
    // locked.
    recorder.m_OnDeactivate = [&] { refused = !child.SetParent(&other); };
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    parent.GetGameObject().Deactivate(kDeactivateNormal);
    EXPECT_TRUE(refused);
    // refused starts out true, so it is this message that shows the callback ran and the move was
    // turned down.
    EXPECT_EQ(log.EntriesContaining("Cannot change GameObject hierarchy while activating or deactivating the parent."),
              1u);
    EXPECT_EQ(child.GetParent(), &parent);
    // The callback refers to local variables of this test, while the component lives on until
    // TearDown. It is cleared so that it cannot run after they are gone.
    recorder.m_OnDeactivate = nullptr;
}

TEST_F(TransformTest, RemovingFromTheParentWhileDestroying)
{
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    Record(child);
    // With true the link is cut on one side: the parent drops the child from its list, but the
    // child still points to the parent. The messages are sent all the same.
    child.RemoveFromParent(true);
    EXPECT_EQ(parent.GetChildrenCount(), 0);
    EXPECT_EQ(child.GetParent(), &parent) << "the caller destroys the Transform next";
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"changed child 32", "parent child"}));
    // Clears the link left on the child, which would otherwise point to a destroyed parent during
    // TearDown. The parent's list no longer leads to the child, so it needs its own entry in
    // m_Roots.
    child.SetParentInternal(nullptr);
    m_Roots.push_back(&child.GetGameObject());
}

} // namespace Orvex
