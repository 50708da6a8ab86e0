using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Game objects and components from scripts: creation, components by type
    // and by name, searches through the hierarchy, activation, layers, tags
    // and finding by name and tag.
    [TestFixture]
    public class GameObjectApiTests
    {
        readonly List<GameObject> m_Created = new List<GameObject>();

        sealed class ReceiverList : List<ReceiverScript>
        {
        }

        GameObject Make(string name, GameObject parent = null)
        {
            var gameObject = new GameObject(name);
            if (parent != null)
                gameObject.transform.parent = parent.transform;
            m_Created.Add(gameObject);
            return gameObject;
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
        public void ConstructorsNameTheObjectAndAddComponents()
        {
            var unnamed = new GameObject();
            m_Created.Add(unnamed);
            Assert.AreEqual("New Game Object", unnamed.name);
            Assert.IsNotNull(unnamed.transform);
            Assert.IsTrue(unnamed.transform.gameObject == unnamed);
            Assert.IsTrue(unnamed.gameObject == unnamed);
            Assert.IsTrue(unnamed.activeSelf);

            var withScripts = new GameObject("scripted", typeof(ReceiverScript), typeof(LifecycleScript));
            m_Created.Add(withScripts);
            Component[] components = withScripts.GetComponents(typeof(Component));
            Assert.AreEqual(3, components.Length);
            Assert.IsInstanceOf<Transform>(components[0]);
            Assert.IsInstanceOf<ReceiverScript>(components[1]);
            Assert.IsInstanceOf<LifecycleScript>(components[2]);

            Assert.Throws<NullReferenceException>(() => m_Created.Add(new GameObject("nullTypes", null)));
            Assert.IsNotNull(GameObject.Find("nullTypes"), "created before the type array is read");
            m_Created.Add(GameObject.Find("nullTypes"));
        }

        [Test]
        public void ComponentsAreAddedAndFoundByTypeAndByName()
        {
            GameObject car = Make("car");
            ReceiverScript receiver = car.AddComponent<ReceiverScript>();
            DerivedReceiverScript derived = (DerivedReceiverScript)car.AddComponent(typeof(DerivedReceiverScript));
            Assert.IsNotNull(receiver);
            Assert.IsNotNull(derived);

            Assert.IsTrue(car.GetComponent<ReceiverScript>() == receiver, "first of the class or a subclass");
            Assert.IsTrue(car.GetComponent(typeof(DerivedReceiverScript)) == derived);
            Assert.IsTrue(car.GetComponent("Transform") == car.transform);
            Assert.IsTrue(car.GetComponent("DerivedReceiverScript") == derived);
            Assert.IsNull(car.GetComponent("Camera"));
            Assert.IsNull(car.GetComponent("NoSuchThing"));
            Assert.AreEqual(2, car.GetComponents<ReceiverScript>().Length);
            Assert.IsInstanceOf<ReceiverScript[]>(car.GetComponents<ReceiverScript>());
            Assert.IsNull(car.camera);


            LogProbe.LogStart();
            Assert.IsNull(car.AddComponent("NoSuchClass"));
            Assert.AreEqual("Can't add component because class 'NoSuchClass' doesn't exist!",
                            LogProbe.LogEntryMessage(0));
            Assert.AreEqual(car.GetInstanceID(), LogProbe.LogEntryInstanceID(0));
            Assert.IsNull(car.AddComponent("OrvexEngine.GameObject"));
            Assert.AreEqual("Can't add component because 'GameObject' is not derived from Component.",
                            LogProbe.LogEntryMessage(1));
            Assert.IsNull(car.AddComponent(typeof(string)));
            Assert.AreEqual(2, LogProbe.LogEntryCount(), "a type the engine does not know is refused silently");

            var e = Assert.Throws<ArgumentException>(() => car.GetComponent((Type)null));
            Assert.AreEqual("Type cannot be null.", e.Message);
        }

        [Test]
        public void ComponentsOfAnInactiveGameObjectAreStillFound()
        {
            GameObject parked = Make("parked");
            ReceiverScript receiver = parked.AddComponent<ReceiverScript>();
            parked.SetActive(false);
            Assert.IsTrue(parked.GetComponent<ReceiverScript>() == receiver);
            Assert.AreEqual(2, parked.GetComponents(typeof(Component)).Length);
            Assert.IsNull(parked.GetComponentInChildren(typeof(ReceiverScript)));
            Assert.AreEqual(0, parked.GetComponentsInChildren(typeof(ReceiverScript)).Length);
            Assert.AreEqual(1, parked.GetComponentsInChildren(typeof(ReceiverScript), true).Length);
        }

        [Test]
        public void SearchesWalkChildrenAndParents()
        {
            GameObject root = Make("root");
            GameObject middle = Make("middle", root);
            GameObject leaf = Make("leaf", middle);
            GameObject sibling = Make("sibling", root);
            ReceiverScript atRoot = root.AddComponent<ReceiverScript>();
            ReceiverScript atLeaf = leaf.AddComponent<ReceiverScript>();
            ReceiverScript atSibling = sibling.AddComponent<ReceiverScript>();

            Assert.IsTrue(middle.GetComponentInChildren<ReceiverScript>() == atLeaf);
            Assert.IsTrue(root.GetComponentInChildren(typeof(ReceiverScript)) == atRoot);
            Assert.IsTrue(leaf.GetComponentInParent<ReceiverScript>() == atLeaf);
            Assert.IsTrue(middle.GetComponentInParent(typeof(ReceiverScript)) == atRoot);
            Assert.AreEqual(3, root.GetComponentsInChildren<ReceiverScript>().Length);
            Assert.AreEqual(2, leaf.GetComponentsInParent<ReceiverScript>().Length);
            Assert.AreEqual(2, leaf.GetComponentsInParent(typeof(ReceiverScript)).Length);
            Assert.IsInstanceOf<Component[]>(leaf.GetComponentsInParent(typeof(ReceiverScript), false));

            // An inactive game object is skipped by the single searches; the walk goes on past it.
            middle.SetActive(false);
            Assert.IsNull(middle.GetComponentInChildren(typeof(ReceiverScript)));
            Assert.IsTrue(root.GetComponentInChildren<ReceiverScript>() == atRoot);
            Object.DestroyImmediate(atRoot);
            Assert.IsTrue(root.GetComponentInChildren<ReceiverScript>() == atSibling, "the inactive branch is skipped");
            middle.SetActive(true);
            leaf.SetActive(true);
            middle.AddComponent<ReceiverScript>();
            middle.SetActive(false);
            root.AddComponent<ReceiverScript>();
            Assert.IsTrue(leaf.GetComponentInParent<ReceiverScript>() == root.GetComponent<ReceiverScript>(),
                          "inactive ones are skipped, the walk goes on above them");
            Assert.AreEqual(1, leaf.GetComponentsInParent<ReceiverScript>().Length);
            Assert.AreEqual(3, leaf.GetComponentsInParent<ReceiverScript>(true).Length);
            Assert.AreEqual(2, root.GetComponentsInChildren<ReceiverScript>().Length);
            Assert.AreEqual(4, root.GetComponentsInChildren<ReceiverScript>(true).Length);
            Assert.AreEqual(4, root.GetComponentsInChildren(typeof(ReceiverScript), true).Length);

            // Components reach the same searches through their game object.
            Transform leafTransform = leaf.transform;
            Assert.IsTrue(leafTransform.GetComponentInParent(typeof(ReceiverScript)) == root.GetComponent<ReceiverScript>());
            Assert.IsTrue(leafTransform.GetComponentInParent<ReceiverScript>() == root.GetComponent<ReceiverScript>());
            Assert.IsTrue(root.transform.GetComponentInChildren(typeof(ReceiverScript)) == root.GetComponent<ReceiverScript>());
            Assert.IsTrue(root.transform.GetComponentInChildren<ReceiverScript>() == root.GetComponent<ReceiverScript>());
            Assert.AreEqual(4, root.transform.GetComponentsInChildren<ReceiverScript>(true).Length);
            Assert.AreEqual(2, root.transform.GetComponentsInChildren<ReceiverScript>().Length);
        }

        [Test]
        public void ListFormsReuseTheCallersList()
        {
            GameObject root = Make("root");
            GameObject child = Make("child", root);
            root.AddComponent<ReceiverScript>();
            child.AddComponent<ReceiverScript>();
            child.AddComponent<DerivedReceiverScript>();

            var results = new List<ReceiverScript>();
            for (int i = 0; i < 10; i++)
                results.Add(null);
            root.GetComponents(results);
            Assert.AreEqual(1, results.Count, "old contents are gone");
            Assert.IsTrue(results[0] == root.GetComponent<ReceiverScript>());
            root.GetComponentsInChildren(results);
            Assert.AreEqual(3, results.Count);
            child.SetActive(false);
            root.GetComponentsInChildren(false, results);
            Assert.AreEqual(1, results.Count);
            root.GetComponentsInChildren(true, results);
            Assert.AreEqual(3, results.Count);
            child.SetActive(true);
            child.GetComponentsInParent(false, results);
            Assert.AreEqual(3, results.Count);

            var components = new List<Component>();
            child.GetComponents(typeof(ReceiverScript), components);
            Assert.AreEqual(2, components.Count);
            child.transform.GetComponents(typeof(Component), components);
            Assert.AreEqual(3, components.Count);
            child.transform.GetComponents(results);
            Assert.AreEqual(2, results.Count);
            root.transform.GetComponentsInChildren(results);
            Assert.AreEqual(3, results.Count);
            root.transform.GetComponentsInChildren(true, results);
            Assert.AreEqual(3, results.Count);
            var enumerated = 0;
            foreach (ReceiverScript script in results)
                enumerated += script != null ? 1 : 0;
            Assert.AreEqual(3, enumerated, "the list's version moved on and its items are set");

            // An enumerator taken before a fill sees the list change under it.
            List<ReceiverScript>.Enumerator before = results.GetEnumerator();
            root.GetComponentsInChildren(true, results);
            Assert.Throws<InvalidOperationException>(() => before.MoveNext());

            // A list type of the caller's own, derived from the core library's.
            var own = new ReceiverList();
            own.Add(null);
            root.GetComponentsInChildren(own);
            Assert.AreEqual(3, own.Count);
            Assert.IsTrue(own[0] == root.GetComponent<ReceiverScript>());
            child.GetComponents(own);
            Assert.AreEqual(2, own.Count);

            var e = Assert.Throws<ArgumentException>(() => root.GetComponents((List<ReceiverScript>)null));
            Assert.AreEqual("The results list cannot be null", e.Message);
            Assert.Throws<ArgumentException>(() => root.transform.GetComponents(typeof(Component), null));
            Assert.Throws<ArgumentException>(() => root.GetComponents((Type)null, components));
        }

        [Test]
        public void ComponentMembersReachTheirGameObject()
        {
            GameObject car = Make("car");
            ReceiverScript receiver = car.AddComponent<ReceiverScript>();
            Assert.IsTrue(receiver.gameObject == car);
            Assert.IsTrue(receiver.transform == car.transform);
            Assert.IsTrue(receiver.GetComponent(typeof(Transform)) == car.transform);
            Assert.IsTrue(receiver.GetComponent<Transform>() == car.transform);
            Assert.IsTrue(receiver.GetComponent("Transform") == car.transform);
            Assert.AreEqual(2, receiver.GetComponents(typeof(Component)).Length);
            Assert.AreEqual(1, receiver.GetComponents<ReceiverScript>().Length);
            Assert.IsNull(receiver.camera);

            receiver.tag = "Player";
            Assert.AreEqual("Player", car.tag);
            Assert.AreEqual("Player", receiver.tag);
            Assert.IsTrue(receiver.CompareTag("Player"));
            Assert.IsFalse(receiver.CompareTag("Finish"));
            Assert.Throws<OrvexException>(() => receiver.CompareTag("Nope"));

#pragma warning disable 618
            receiver.active = false;
#pragma warning restore 618
            Assert.IsFalse(car.activeSelf);

            Object.DestroyImmediate(car);
            Assert.Throws<NullReferenceException>(() => { Transform t = receiver.transform; });
            Assert.Throws<NullReferenceException>(() => { GameObject g = receiver.gameObject; });
        }

        [Test]
        public void ActivationFlagsFollowTheHierarchy()
        {
            GameObject parent = Make("parent");
            GameObject child = Make("child", parent);
            Assert.IsTrue(child.activeSelf && child.activeInHierarchy);

            parent.SetActive(false);
            Assert.IsFalse(parent.activeSelf);
            Assert.IsFalse(parent.activeInHierarchy);
            Assert.IsTrue(child.activeSelf);
            Assert.IsFalse(child.activeInHierarchy);
#pragma warning disable 618
            Assert.IsFalse(child.active);
            parent.active = true;
            Assert.IsTrue(child.active);
#pragma warning restore 618
            Assert.IsTrue(child.activeInHierarchy);

            parent.SetActiveRecursively(false);
            Assert.IsFalse(parent.activeSelf);
            Assert.IsFalse(child.activeSelf);
            parent.SetActiveRecursively(true);
            Assert.IsTrue(child.activeSelf && child.activeInHierarchy);
        }

        [Test]
        public void LayersStayInRange()
        {
            GameObject layered = Make("layered");
            Assert.AreEqual(0, layered.layer);
            layered.layer = 31;
            Assert.AreEqual(31, layered.layer);
            LogProbe.LogStart();
            layered.layer = 32;
            layered.layer = -1;
            Assert.AreEqual(31, layered.layer);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                            LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void StaticFlagsAreNotKept()
        {
            GameObject still = Make("still");
            still.isStatic = true;
            Assert.IsFalse(still.isStatic);
            var batchable = typeof(GameObject).GetProperty("isStaticBatchable",
                System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic);
            Assert.AreEqual(false, batchable.GetValue(still, null));
        }

        [Test]
        public void TagsRoundTripAndFindGameObjects()
        {
            GameObject first = Make("first");
            GameObject second = Make("second");
            GameObject inactive = Make("inactive");
            Assert.AreEqual("Untagged", first.tag);
            first.tag = "Respawn";
            second.tag = "Respawn";
            inactive.tag = "Respawn";
            inactive.SetActive(false);
            Assert.AreEqual("Respawn", first.tag);
            Assert.IsTrue(first.CompareTag("Respawn"));
            Assert.IsFalse(first.CompareTag("Untagged"));

            Assert.IsTrue(GameObject.FindGameObjectWithTag("Respawn") == first);
            Assert.IsTrue(GameObject.FindWithTag("Respawn") == first);
            GameObject[] tagged = GameObject.FindGameObjectsWithTag("Respawn");
            Assert.AreEqual(2, tagged.Length, "inactive ones are not found");
            Assert.IsTrue(tagged[0] == first && tagged[1] == second);
            Assert.IsNull(GameObject.FindGameObjectWithTag("Finish"));
            Assert.AreEqual(0, GameObject.FindGameObjectsWithTag("Finish").Length);
            Assert.AreEqual(0, GameObject.FindGameObjectsWithTag("Untagged").Length, "tag 0 is never found");
            Assert.IsNull(GameObject.FindGameObjectWithTag("Untagged"));

            var e = Assert.Throws<OrvexException>(() => first.tag = "Nope");
            Assert.AreEqual("Tag: Nope is not defined!", e.Message);
            Assert.Throws<OrvexException>(() => first.CompareTag("Nope"));
            Assert.Throws<OrvexException>(() => GameObject.FindGameObjectWithTag("Nope"));
            Assert.Throws<OrvexException>(() => GameObject.FindGameObjectsWithTag("Nope"));
            Assert.AreEqual("Respawn", first.tag);
        }

        [Test]
        public void FindLooksUpActiveGameObjectsByNameAndPath()
        {
            GameObject root = Make("FindRoot");
            GameObject child = Make("FindChild", root);
            GameObject grandchild = Make("FindLeaf", child);
            Assert.IsTrue(GameObject.Find("FindLeaf") == grandchild);
            Assert.IsTrue(GameObject.Find("/FindRoot/FindChild") == child);
            Assert.IsTrue(GameObject.Find("FindChild/FindLeaf") == grandchild);
            Assert.IsNull(GameObject.Find("/FindChild"), "a leading slash anchors at a root");
            Assert.IsNull(GameObject.Find("Nobody"));
            child.SetActive(false);
            Assert.IsNull(GameObject.Find("FindLeaf"));
        }

        [Test]
        public void RetiredAnimationCallsOnlyLog()
        {
            GameObject animated = Make("animated");
            LogProbe.LogStart();
            animated.PlayAnimation(null);
            animated.StopAnimation();
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();",
                            LogProbe.LogEntryMessage(0));
            Assert.AreEqual("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();",
                            LogProbe.LogEntryMessage(1));
        }

        [Test]
        public void MessagesWithoutReceiversDoNothing()
        {
            GameObject parent = Make("parent");
            GameObject child = Make("child", parent);
            ReceiverScript receiver = parent.AddComponent<ReceiverScript>();
            receiver.name = "p";
            CallLog.Reset();
            child.transform.SendMessage("NoSuchMethod");
            child.SendMessage("NoArgument", SendMessageOptions.DontRequireReceiver);
            child.SendMessageUpwards("NoArgument", SendMessageOptions.DontRequireReceiver);
            child.transform.SendMessageUpwards("TakesInt", 3, SendMessageOptions.DontRequireReceiver);
            parent.BroadcastMessage("NoArgument", SendMessageOptions.DontRequireReceiver);
            receiver.SendMessage("TakesInt", 5);
            receiver.BroadcastMessage("NoArgument", SendMessageOptions.DontRequireReceiver);
            Assert.AreEqual("p:NoArgument,p:TakesInt 3,p:NoArgument,p:TakesInt 5,p:NoArgument",
                            string.Join(",", CallLog.Entries.ToArray()));
        }
    }
}
