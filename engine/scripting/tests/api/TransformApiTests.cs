using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Transforms from scripts: values in both spaces, re-parenting and
    // walking the hierarchy, conversions checked against the native
    // transform's own matrices, relative movement and rotation.
    [TestFixture]
    public class TransformApiTests
    {
        const float kTolerance = 1e-4f;
        readonly List<GameObject> m_Created = new List<GameObject>();

        Transform Make(string name, Transform parent = null)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            if (parent != null)
                gameObject.transform.SetParent(parent, false);
            return gameObject.transform;
        }

        static void Near(Vector3 expected, Vector3 actual, string message = "")
        {
            Assert.Less((expected - actual).magnitude, kTolerance, message + " expected " + expected + " got " + actual);
        }

        static void SameRotation(Quaternion expected, Quaternion actual, string message = "")
        {
            Assert.Greater(Mathf.Abs(Quaternion.Dot(expected, actual)), 1f - kTolerance,
                           message + " expected " + expected + " got " + actual);
        }

        // A parent turned, moved and scaled unevenly, with a turned child.
        Transform MakeChain()
        {
            Transform parent = Make("parent");
            parent.localPosition = new Vector3(1f, 2f, 3f);
            parent.localRotation = Quaternion.Euler(10f, 40f, 70f);
            parent.localScale = new Vector3(2f, 3f, 0.5f);
            Transform child = Make("child", parent);
            child.localPosition = new Vector3(-1f, 0.5f, 4f);
            child.localRotation = Quaternion.Euler(0f, 30f, -20f);
            child.localScale = new Vector3(1f, 2f, 1f);
            return child;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (GameObject gameObject in m_Created)
                Object.DestroyImmediate(gameObject);
            m_Created.Clear();
        }

        [Test]
        public void LocalAndWorldValuesRoundTrip()
        {
            Transform child = MakeChain();
            Transform parent = child.parent;
            Assert.AreEqual(new Vector3(-1f, 0.5f, 4f), child.localPosition);
            Assert.AreEqual(new Vector3(1f, 2f, 1f), child.localScale);
            Near(parent.TransformPoint(child.localPosition), child.position);
            SameRotation(parent.rotation * child.localRotation, child.rotation);

            child.position = new Vector3(7f, -3f, 2f);
            Near(new Vector3(7f, -3f, 2f), child.position);
            Quaternion world = Quaternion.Euler(5f, 6f, 7f);
            child.rotation = world;
            SameRotation(world, child.rotation);

            child.localEulerAngles = new Vector3(30f, 60f, 90f);
            SameRotation(Quaternion.Euler(30f, 60f, 90f), child.localRotation);
            SameRotation(Quaternion.Euler(30f, 60f, 90f), Quaternion.Euler(child.localEulerAngles), "an equivalent triple");
            child.eulerAngles = new Vector3(0f, 45f, 0f);
            SameRotation(Quaternion.Euler(0f, 45f, 0f), child.rotation);
            SameRotation(Quaternion.Euler(0f, 45f, 0f), Quaternion.Euler(child.eulerAngles));

            child.localRotation = new Quaternion(0f, 0f, 0f, 0f);
            Assert.AreEqual(Quaternion.identity, child.localRotation, "a zero rotation is stored as the identity");
            child.localRotation = new Quaternion(0f, 2f, 0f, 0f);
            SameRotation(new Quaternion(0f, 1f, 0f, 0f), child.localRotation, "stored normalised");

            Transform lone = Make("lone");
            lone.localScale = new Vector3(2f, 3f, 4f);
            Transform inner = Make("inner", lone);
            inner.localScale = new Vector3(0.5f, 2f, 1f);
            Near(new Vector3(1f, 6f, 4f), inner.lossyScale);
        }

        [Test]
        public void MatricesAreInversesOfEachOther()
        {
            Transform child = MakeChain();
            Matrix4x4 toWorld = child.localToWorldMatrix;
            Matrix4x4 toLocal = child.worldToLocalMatrix;
            Vector3 p = new Vector3(0.3f, -2f, 5f);
            Near(child.TransformPoint(p), toWorld.MultiplyPoint3x4(p));
            Near(p, toLocal.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(p)));
        }

        [Test]
        public void ConversionsBetweenSpacesMatchTheNativeTransform()
        {
            Transform child = MakeChain();
            Vector3[] inputs = { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(-2.5f, 3f, 7f),
                                 new Vector3(100f, -50f, 0.25f) };
            foreach (Vector3 input in inputs)
            {
                Vector3 v = input;
                Near(ObjectProbe.TransformPointByMatrix(child, ref v), child.TransformPoint(v), "TransformPoint");
                Near(ObjectProbe.TransformPointByMatrix(child, ref v), child.TransformPoint(v.x, v.y, v.z));
                Near(ObjectProbe.InverseTransformPointByMatrix(child, ref v), child.InverseTransformPoint(v),
                     "InverseTransformPoint");
                Near(child.InverseTransformPoint(v), child.InverseTransformPoint(v.x, v.y, v.z));
                Near(ObjectProbe.RotateByWorldRotation(child, ref v, false), child.TransformDirection(v),
                     "TransformDirection");
                Near(child.TransformDirection(v), child.TransformDirection(v.x, v.y, v.z));
                Near(ObjectProbe.RotateByWorldRotation(child, ref v, true), child.InverseTransformDirection(v),
                     "InverseTransformDirection");
                Near(child.InverseTransformDirection(v), child.InverseTransformDirection(v.x, v.y, v.z));

                Vector3 origin = Vector3.zero;
                Vector3 expected = ObjectProbe.TransformPointByMatrix(child, ref v) -
                                   ObjectProbe.TransformPointByMatrix(child, ref origin);
                Near(expected, child.TransformVector(v), "TransformVector");
                Near(expected, child.TransformVector(v.x, v.y, v.z));
                Near(v, child.InverseTransformVector(child.TransformVector(v)), "InverseTransformVector");
                Near(child.InverseTransformVector(v), child.InverseTransformVector(v.x, v.y, v.z));
            }

            // A zero scale gives zero on that axis instead of dividing by it.
            Transform flat = Make("flat");
            flat.localScale = new Vector3(2f, 0f, 1f);
            Near(new Vector3(1f, 0f, 3f), flat.InverseTransformPoint(new Vector3(2f, 5f, 3f)));
            Near(new Vector3(1f, 0f, 3f), flat.InverseTransformVector(new Vector3(2f, 5f, 3f)));
        }

        [Test]
        public void ReparentingKeepsWorldOrLocalValues()
        {
            Transform parent = Make("parent");
            parent.position = new Vector3(10f, 0f, 0f);
            parent.rotation = Quaternion.Euler(0f, 90f, 0f);
            Transform a = Make("a");
            a.position = new Vector3(1f, 2f, 3f);
            a.parent = parent;
            Assert.IsTrue(a.parent == parent);
            Near(new Vector3(1f, 2f, 3f), a.position, "parent keeps the world position");

            Transform b = Make("b");
            b.localPosition = new Vector3(1f, 2f, 3f);
            b.SetParent(parent, false);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), b.localPosition, "local values kept");
            Transform c = Make("c");
            c.position = new Vector3(4f, 4f, 4f);
            c.SetParent(parent);
            Near(new Vector3(4f, 4f, 4f), c.position);

            a.parent = null;
            Assert.IsNull(a.parent);
            Near(new Vector3(1f, 2f, 3f), a.position);
            GameObject gone = new GameObject("gone");
            Object.DestroyImmediate(gone);
            b.SetParent(gone == null ? null : gone.transform, true);
            Assert.IsNull(b.parent, "no parent makes a root");

            // A transform cannot go below itself or its own child.
            Transform top = Make("top");
            Transform below = Make("below", top);
            top.SetParent(below);
            Assert.IsNull(top.parent);
            top.parent = top;
            Assert.IsNull(top.parent);
            Assert.IsTrue(below.parent == top);
        }

        [Test]
        public void TheHierarchyIsWalkedAndReordered()
        {
            Transform root = Make("root");
            Transform first = Make("first", root);
            Transform second = Make("second", root);
            Transform third = Make("third", root);
            Transform leaf = Make("leaf", second);

            Assert.AreEqual(3, root.childCount);
            Assert.AreEqual(3, root.GetChildCount());
            Assert.IsTrue(root.GetChild(1) == second);
            Assert.IsTrue(leaf.root == root);
            Assert.IsTrue(root.root == root);
            Assert.AreEqual(0, root.GetSiblingIndex());
            Assert.AreEqual(2, third.GetSiblingIndex());

            var e = Assert.Throws<OrvexException>(() => root.GetChild(-1));
            Assert.AreEqual("Transform child out of bounds", e.Message);
            Assert.Throws<OrvexException>(() => root.GetChild(3));

            first.SetSiblingIndex(100);
            Assert.IsTrue(root.GetChild(2) == first, "an index past the end moves the child last");
            first.SetAsFirstSibling();
            Assert.IsTrue(root.GetChild(0) == first);
            first.SetAsLastSibling();
            Assert.IsTrue(root.GetChild(2) == first);
            first.SetSiblingIndex(1);
            Assert.AreEqual(1, first.GetSiblingIndex());
            first.SetSiblingIndex(-5);
            Assert.AreEqual(0, first.GetSiblingIndex());

            Assert.IsTrue(root.Find("second/leaf") == leaf);
            Assert.IsTrue(root.FindChild("third") == third);
            Assert.IsTrue(leaf.Find("..") == second);
            Assert.IsTrue(leaf.Find("../../first") == first);
            Assert.IsTrue(leaf.Find("") == leaf);
            Assert.IsNull(root.Find("leaf"), "only direct children match the first element");
            Assert.IsNull(root.Find("Second"), "names are case-sensitive");

            Assert.IsTrue(leaf.IsChildOf(root));
            Assert.IsTrue(leaf.IsChildOf(leaf));
            Assert.IsFalse(root.IsChildOf(leaf));
            Assert.Throws<NullReferenceException>(() => leaf.IsChildOf(null));
        }

        [Test]
        public void EnumeratingVisitsTheChildrenInOrder()
        {
            Transform root = Make("root");
            var names = new List<string>();
            for (int i = 0; i < 5; i++)
                Make("c" + i, root);
            foreach (Transform child in root)
                names.Add(child.name);
            Assert.AreEqual("c0,c1,c2,c3,c4", string.Join(",", names.ToArray()));

            var enumerator = root.GetEnumerator();
            Assert.Throws<OrvexException>(() => { object current = enumerator.Current; }, "before the first MoveNext");
            Assert.IsTrue(enumerator.MoveNext());
            enumerator.Reset();
            Assert.IsTrue(enumerator.MoveNext());
            Assert.AreEqual("c0", ((Transform)enumerator.Current).name);

            // Detaching while enumerating skips every other child.
            foreach (Transform child in root)
                child.parent = null;
            names.Clear();
            foreach (Transform child in root)
                names.Add(child.name);
            Assert.AreEqual("c1,c3", string.Join(",", names.ToArray()));
        }

        [Test]
        public void DetachChildrenLeavesThemInPlaceAsRoots()
        {
            Transform root = Make("root");
            root.position = new Vector3(3f, 0f, 0f);
            root.localScale = new Vector3(2f, 2f, 2f);
            Transform a = Make("a", root);
            a.localPosition = new Vector3(1f, 0f, 0f);
            Transform b = Make("b", root);
            root.DetachChildren();
            Assert.AreEqual(0, root.childCount);
            Assert.IsNull(a.parent);
            Assert.IsNull(b.parent);
            Near(new Vector3(5f, 0f, 0f), a.position);
            Near(new Vector3(2f, 2f, 2f), a.localScale);
        }

        [Test]
        public void TranslateMovesAlongOwnOrWorldAxes()
        {
            Transform t = Make("mover");
            t.rotation = Quaternion.Euler(0f, 90f, 0f);
            t.Translate(new Vector3(0f, 0f, 1f));
            Near(new Vector3(1f, 0f, 0f), t.position, "own forward is world right");
            t.Translate(new Vector3(0f, 0f, 1f), Space.World);
            Near(new Vector3(1f, 0f, 1f), t.position);
            t.Translate(0f, 0f, 1f);
            Near(new Vector3(2f, 0f, 1f), t.position);
            t.Translate(0f, 1f, 0f, Space.World);
            Near(new Vector3(2f, 1f, 1f), t.position);

            Transform other = Make("other");
            other.rotation = Quaternion.Euler(0f, -90f, 0f);
            t.Translate(new Vector3(0f, 0f, 1f), other);
            Near(new Vector3(1f, 1f, 1f), t.position);
            t.Translate(1f, 0f, 0f, other);
            Near(new Vector3(1f, 1f, 2f), t.position);
            Object.DestroyImmediate(other.gameObject);
            t.Translate(new Vector3(1f, 0f, 0f), other);
            Near(new Vector3(2f, 1f, 2f), t.position, "a dead relative transform means world axes");
        }

        [Test]
        public void RotateTurnsAboutOwnOrWorldAxes()
        {
            Transform t = Make("turner");
            t.rotation = Quaternion.Euler(90f, 0f, 0f);
            t.Rotate(0f, 90f, 0f);
            SameRotation(Quaternion.Euler(90f, 0f, 0f) * Quaternion.Euler(0f, 90f, 0f), t.rotation, "own up axis");

            t.rotation = Quaternion.Euler(90f, 0f, 0f);
            t.Rotate(0f, 90f, 0f, Space.World);
            SameRotation(Quaternion.Euler(0f, 90f, 0f) * Quaternion.Euler(90f, 0f, 0f), t.rotation, "world up axis");

            t.rotation = Quaternion.identity;
            t.Rotate(new Vector3(0f, 1f, 0f), 90f);
            SameRotation(Quaternion.Euler(0f, 90f, 0f), t.rotation);
            t.Rotate(new Vector3(0f, 1f, 0f), 90f, Space.World);
            SameRotation(Quaternion.Euler(0f, 180f, 0f), t.rotation);
            t.Rotate(new Vector3(0f, 45f, 0f));
            t.Rotate(new Vector3(0f, 45f, 0f), Space.World);
            SameRotation(Quaternion.Euler(0f, 270f, 0f), t.rotation);

            Quaternion before = t.rotation;
            t.Rotate(Vector3.zero, 90f);
            SameRotation(before, t.rotation, "a zero axis changes nothing");
            t.RotateAround(Vector3.zero, 1f);
            SameRotation(before, t.rotation);
        }

        [Test]
        public void RotateAroundMovesAndTurns()
        {
            Transform t = Make("orbit");
            t.position = new Vector3(1f, 0f, 0f);
            t.RotateAround(Vector3.zero, new Vector3(0f, 1f, 0f), 90f);
            Near(new Vector3(0f, 0f, -1f), t.position);
            SameRotation(Quaternion.Euler(0f, 90f, 0f), t.rotation);

            t.RotateAround(t.position, new Vector3(0f, 1f, 0f), 90f);
            Near(new Vector3(0f, 0f, -1f), t.position, "about its own position it only turns");
            SameRotation(Quaternion.Euler(0f, 180f, 0f), t.rotation);

            t.rotation = Quaternion.identity;
            t.RotateAround(new Vector3(0f, 1f, 0f), 90f);
            SameRotation(Quaternion.AngleAxis(90f * Mathf.Rad2Deg, new Vector3(0f, 1f, 0f)), t.rotation,
                         "the axis-angle form takes radians");

            Transform parent = Make("turned parent");
            parent.rotation = Quaternion.Euler(0f, 0f, 90f);
            Transform local = Make("local", parent);
            local.RotateAroundLocal(new Vector3(0f, 1f, 0f), Mathf.PI / 2f);
            SameRotation(Quaternion.Euler(0f, 90f, 0f), local.localRotation, "a local axis");
        }

        [Test]
        public void LookAtTurnsForwardToTheTarget()
        {
            Transform t = Make("looker");
            t.position = new Vector3(1f, 1f, 1f);
            t.LookAt(new Vector3(1f, 1f, 5f));
            Near(new Vector3(0f, 0f, 1f), t.forward);
            t.LookAt(new Vector3(5f, 1f, 1f), new Vector3(0f, 1f, 0f));
            Near(new Vector3(1f, 0f, 0f), t.forward);

            Transform target = Make("target");
            target.position = new Vector3(1f, 5f, 1f);
            t.LookAt(target);
            Near(new Vector3(0f, 1f, 0f), t.forward, "straight up still turns");
            target.position = new Vector3(1f, 1f, -3f);
            t.LookAt(target, new Vector3(0f, 1f, 0f));
            Near(new Vector3(0f, 0f, -1f), t.forward);

            Quaternion before = t.rotation;
            t.LookAt(t.position);
            SameRotation(before, t.rotation, "a target at its own position changes nothing");
            Object.DestroyImmediate(target.gameObject);
            t.LookAt(target);
            SameRotation(before, t.rotation, "a dead target is ignored");
        }

        [Test]
        public void AxisPropertiesFollowTheRotation()
        {
            Transform t = Make("axes");
            t.rotation = Quaternion.Euler(0f, 90f, 0f);
            Near(new Vector3(0f, 0f, -1f), t.right);
            Near(new Vector3(0f, 1f, 0f), t.up);
            Near(new Vector3(1f, 0f, 0f), t.forward);
            t.right = new Vector3(2f, 0f, 0f);
            SameRotation(Quaternion.identity, t.rotation, "a right parallel to x is the identity");
            t.up = new Vector3(1f, 0f, 0f);
            Near(new Vector3(1f, 0f, 0f), t.up);
            t.forward = new Vector3(0f, 0f, -1f);
            Near(new Vector3(0f, 0f, -1f), t.forward);
        }

        [Test]
        public void HasChangedIsSetByChangesAndClearedByScripts()
        {
            Transform t = Make("changing");
            t.hasChanged = false;
            Assert.IsFalse(t.hasChanged);
            t.localPosition = new Vector3(1f, 0f, 0f);
            Assert.IsTrue(t.hasChanged);
            t.hasChanged = false;
            Assert.IsFalse(t.hasChanged);
        }

        [Test]
        public void ADeadTransformRaises()
        {
            Transform t = Make("dead");
            Object.DestroyImmediate(t.gameObject);
            Assert.Throws<NullReferenceException>(() => { Vector3 p = t.position; });
            Assert.Throws<NullReferenceException>(() => t.localScale = Vector3.zero);
            Assert.Throws<NullReferenceException>(() => t.TransformPoint(Vector3.zero));
            Assert.Throws<NullReferenceException>(() => t.LookAt(Vector3.zero));
            Assert.Throws<NullReferenceException>(() => { int n = t.childCount; });
        }
    }
}
