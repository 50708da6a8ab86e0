using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The engine object API: the null rule, names, hide flags, cloning,
    // destruction, finding, and objects kept across a level load.
    [TestFixture]
    public class ObjectApiTests
    {
        readonly List<Object> m_Created = new List<Object>();

        GameObject Make(string name)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            return gameObject;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (Object created in m_Created)
                Object.DestroyImmediate(created);
            m_Created.Clear();
        }

        [Test]
        public void ADestroyedReferenceCountsAsNull()
        {
            GameObject doomed = Make("doomed");
            GameObject other = Make("other");
            int id = doomed.GetInstanceID();
            Assert.IsTrue(doomed != null && doomed);
            Object.DestroyImmediate(doomed);

            Assert.IsTrue(doomed == null);
            Assert.IsFalse(doomed != null);
            Assert.IsFalse(doomed);
            Assert.IsFalse(ReferenceEquals(doomed, null));
            Assert.AreEqual(id, doomed.GetHashCode());
            Assert.AreEqual(id, doomed.GetInstanceID());
            Assert.AreEqual("null", doomed.ToString());
            var e = Assert.Throws<NullReferenceException>(() => { string n = doomed.name; });
            Assert.IsTrue(string.IsNullOrEmpty(e.Message) || e.Message == new NullReferenceException().Message);
            Assert.Throws<NullReferenceException>(() => doomed.name = "x");
            Assert.Throws<NullReferenceException>(() => doomed.hideFlags = HideFlags.None);

            GameObject second = Make("second");
            Object.DestroyImmediate(second);
            Assert.IsTrue(doomed == second, "two destroyed objects are equal");
            Assert.IsFalse(doomed == other);
            Assert.IsTrue(doomed.Equals("not an engine object"));
            Assert.IsFalse(other.Equals("not an engine object"));
            Assert.IsTrue(other.Equals(other));
        }

        [Test]
        public void DestroyWaitsForTheFrameAndDestroyImmediateDoesNot()
        {
            GameObject later = Make("later");
            GameObject alsoLater = Make("alsoLater");
            Object.Destroy(later);
            Object.DestroyObject(alsoLater);
            Assert.IsTrue(later, "alive until the delayed-call pass");
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsFalse(later);
            Assert.IsFalse(alsoLater);

            GameObject timed = Make("timed");
            Object.Destroy(timed, 0.05f);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsTrue(timed);
            LoopProbe.LoopRunFrames(3, 0.02f);
            Assert.IsFalse(timed);

            Object.Destroy(null);
            Object.DestroyObject(null);
            Object.DestroyImmediate(null);
            Object.DestroyImmediate(later, true);
        }

        [Test]
        public void DestroyImmediateOfAComponentLeavesItsGameObject()
        {
            GameObject owner = Make("owner");
            ReceiverScript script = owner.AddComponent<ReceiverScript>();
            Object.DestroyImmediate(script);
            Assert.IsFalse(script);
            Assert.IsTrue(owner);
            Assert.IsNull(owner.GetComponent<ReceiverScript>());
        }

        [Test]
        public void NamesRoundTripAndANullNameIsEmpty()
        {
            GameObject car = Make("car");
            Assert.AreEqual("car", car.name);
            car.name = "Red Car";
            Assert.AreEqual("Red Car", car.name);
            Assert.AreEqual("Red Car", car.transform.name, "a component shows its game object's name");
            car.name = null;
            Assert.AreEqual("", car.name);
        }

        [Test]
        public void ToStringGivesTheNameAndTheTypeName()
        {
            GameObject car = Make("Car");
            Assert.AreEqual("Car (OrvexEngine.GameObject)", car.ToString());
            Assert.AreEqual("Car (OrvexEngine.Transform)", car.transform.ToString());
            Assert.AreEqual("Car (OrvexEngine.Tests.ReceiverScript)", car.AddComponent<ReceiverScript>().ToString());
        }

        [Test]
        public void HideFlagsKeepTheLowestFourBits()
        {
            GameObject hidden = Make("hidden");
            Assert.AreEqual(0, ObjectProbe.ObjectHideFlags(hidden));
            hidden.hideFlags = HideFlags.HideInHierarchy | HideFlags.NotEditable;
            Assert.AreEqual(9, ObjectProbe.ObjectHideFlags(hidden));
            hidden.hideFlags = (HideFlags)0x32;
            Assert.AreEqual(2, ObjectProbe.ObjectHideFlags(hidden));
            hidden.hideFlags = HideFlags.HideAndDontSave;
            Assert.AreEqual(13, ObjectProbe.ObjectHideFlags(hidden));
        }

        [Test]
        public void InstantiateCopiesTheHierarchyWithItsReferencesRemapped()
        {
            GameObject source = Make("Kart");
            GameObject wheel = Make("Wheel");
            wheel.transform.parent = source.transform;
            wheel.transform.localPosition = new Vector3(0f, -1f, 2f);
            source.AddComponent<ReceiverScript>();

            var clone = (GameObject)Object.Instantiate(source);
            m_Created.Add(clone);
            Assert.AreEqual("Kart(Clone)", clone.name);
            Assert.AreNotEqual(source.GetInstanceID(), clone.GetInstanceID());
            Assert.AreEqual(1, clone.transform.childCount);
            Transform clonedWheel = clone.transform.GetChild(0);
            Assert.AreEqual("Wheel", clonedWheel.name);
            Assert.IsTrue(clonedWheel != wheel.transform);
            Assert.IsTrue(clonedWheel.parent == clone.transform, "the child's parent is the clone, not the source");
            Assert.IsTrue(clonedWheel.gameObject.transform == clonedWheel);
            Assert.AreEqual(new Vector3(0f, -1f, 2f), clonedWheel.localPosition);
            Assert.IsNotNull(clone.GetComponent<ReceiverScript>());
            Assert.IsTrue(clone.GetComponent<ReceiverScript>() != source.GetComponent<ReceiverScript>());
            Assert.AreEqual(1, source.transform.childCount, "the source keeps its child");

            // Cloning a component clones its whole game object and answers the copied component.
            var clonedTransform = (Transform)Object.Instantiate(wheel.transform);
            m_Created.Add(clonedTransform.gameObject);
            Assert.AreEqual("Wheel(Clone)", clonedTransform.name);
            Assert.IsTrue(clonedTransform != wheel.transform);
        }

        [Test]
        public void InstantiatePlacesTheCopy()
        {
            GameObject source = Make("Placed");
            Quaternion turn = Quaternion.Euler(0f, 90f, 0f);
            var clone = (GameObject)Object.Instantiate(source, new Vector3(4f, 5f, 6f), turn);
            m_Created.Add(clone);
            Assert.AreEqual(new Vector3(4f, 5f, 6f), clone.transform.position);
            Assert.Less(Quaternion.Angle(turn, clone.transform.rotation), 0.01f);
            Assert.AreEqual(Vector3.zero, source.transform.position);
        }

        [Test]
        public void InstantiateRefusesNullAndDestroyedSources()
        {
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null));
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null, Vector3.zero, Quaternion.identity));
            GameObject gone = Make("gone");
            Object.DestroyImmediate(gone);
            Assert.Throws<NullReferenceException>(() => Object.Instantiate(gone));
            Assert.Throws<NullReferenceException>(() => Object.Instantiate(gone, Vector3.zero, Quaternion.identity));
        }

        [Test]
        public void FindObjectsOfTypeFindsLiveSceneObjects()
        {
            GameObject first = Make("first");
            first.AddComponent<ReceiverScript>();
            GameObject second = Make("second");
            second.AddComponent<DerivedReceiverScript>();

            ReceiverScript[] receivers = Object.FindObjectsOfType<ReceiverScript>();
            Assert.AreEqual(2, receivers.Length, "a derived script counts");
            Object[] plain = Object.FindObjectsOfType(typeof(DerivedReceiverScript));
            Assert.AreEqual(1, plain.Length);
            Assert.IsTrue(Object.FindObjectOfType(typeof(DerivedReceiverScript)) == second.GetComponent<ReceiverScript>());
            Assert.IsTrue(Array.IndexOf(Object.FindObjectsOfType<GameObject>(), first) >= 0);

            Assert.IsNull(Object.FindObjectOfType(typeof(Camera)));
            Camera[] none = Object.FindObjectsOfType<Camera>();
            Assert.IsNotNull(none);
            Assert.AreEqual(0, none.Length);

            LogProbe.LogStart();
            Assert.IsNull(Object.FindObjectsOfType(typeof(string)));
            Assert.IsNull(Object.FindObjectOfType(typeof(string)));
            StringAssert.Contains("has to be derived from OrvexEngine.Object", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void FindObjectsOfTypePassesOverOtherScriptsAndKeepsInstanceOrder()
        {
            var wanted = new List<ReceiverScript>();
            for (int i = 0; i < 6; ++i)
            {
                GameObject other = Make("other " + i);
                other.AddComponent<UpdateOnlyScript>();
                GameObject found = Make("found " + i);
                wanted.Add(i % 2 == 0 ? found.AddComponent<ReceiverScript>() : found.AddComponent<DerivedReceiverScript>());
            }
            GameObject hidden = Make("hidden");
            hidden.AddComponent<ReceiverScript>();
            hidden.SetActive(false);

            ReceiverScript[] receivers = Object.FindObjectsOfType<ReceiverScript>();
            Assert.AreEqual(wanted.Count, receivers.Length, "the other scripts and the inactive one are left out");
            for (int i = 1; i < receivers.Length; ++i)
                Assert.Less(receivers[i - 1].GetInstanceID(), receivers[i].GetInstanceID());
            foreach (ReceiverScript script in wanted)
                Assert.IsTrue(Array.IndexOf(receivers, script) >= 0, script.name);
            Assert.AreEqual(3, Object.FindObjectsOfType(typeof(DerivedReceiverScript)).Length);
            Assert.AreEqual(6, Object.FindObjectsOfType<UpdateOnlyScript>().Length);
        }

        [Test]
        public void DontDestroyOnLoadKeepsAnObjectAcrossALevelLoad()
        {
            GameObject kept = Make("kept");
            GameObject keptChild = Make("keptChild");
            keptChild.transform.parent = kept.transform;
            GameObject dropped = Make("dropped");
            Object.DontDestroyOnLoad(kept);
            Object.DontDestroyOnLoad(null);
            try
            {
                ObjectProbe.LevelComplete(1);
                Assert.IsTrue(kept);
                Assert.IsTrue(keptChild, "what a kept object references is kept with it");
                Assert.IsFalse(dropped);
                Assert.AreEqual(1, Application.loadedLevel);
                ObjectProbe.LevelComplete(0);
                Assert.IsTrue(kept, "kept for every later load");
            }
            finally
            {
                PlayerProbe.PlayerSetLoadedLevel(0);
            }
        }
    }
}
