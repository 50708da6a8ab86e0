using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class VariantSelectorTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        Transform Child(Transform parent, string name)
        {
            var o = new GameObject(name);
            o.transform.parent = parent;
            return o.transform;
        }

        [Test]
        public void SelectVariantKeepsOnlyTheNumberedVariant()
        {
            Transform root = objects.Make("section").transform;
            Transform v1 = Child(root, VariantSelector.VariantName(1));
            Transform v2 = Child(root, VariantSelector.VariantName(2));
            Transform v3 = Child(root, VariantSelector.VariantName(3));
            Transform props = Child(root, "props");
            Transform inner = Child(props, VariantSelector.VariantName(2));
            Child(props, VariantSelector.VariantName(1));

            Transform kept = VariantSelector.SelectVariant(root, 2);
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsTrue(v1 == null && v3 == null, "1 and 3 destroyed");
            Assert.IsTrue(v2 != null && inner != null);
            Assert.AreEqual(1, props.childCount);
            // The last kept variant found: the one inside props.
            Assert.AreSame(inner, kept);
        }

        [Test]
        public void DetachedVariantsStayBehindAnInstantiation()
        {
            Transform root = objects.Make("template").transform;
            Transform container = Child(root, VariantSelector.ContainerName);
            Child(container, VariantSelector.VariantName(1));
            Child(container, VariantSelector.VariantName(2));
            Child(container, "always");

            List<Transform> all = VariantSelector.DetachVariants(root, 2);
            Assert.AreEqual(3, all.Count);
            Assert.AreEqual(2, container.childCount);
            var copy = (GameObject)Object.Instantiate(root.gameObject);
            objects.DestroyAll(false);
            Assert.IsTrue(VariantSelector.HasDescendantNamed(copy.transform, VariantSelector.VariantName(2)));
            Assert.IsFalse(VariantSelector.HasDescendantNamed(copy.transform, VariantSelector.VariantName(1)));
            Object.DestroyImmediate(copy);
        }

        [Test]
        public void ReattachPutsEveryVariantBack()
        {
            Transform root = objects.Make("template").transform;
            Transform container = Child(root, VariantSelector.ContainerName);
            Child(container, VariantSelector.VariantName(1));
            Child(container, VariantSelector.VariantName(2));
            List<Transform> all = VariantSelector.DetachVariants(root, 1);
            VariantSelector.ReattachVariants(root, all);
            Assert.AreEqual(2, container.childCount);
        }

        [Test]
        public void VariantComponentsGetTheirNumber()
        {
            Transform root = objects.Make("section").transform;
            var member = Child(Child(root, VariantSelector.VariantName(4)), "coin").gameObject.AddComponent<SectionVariantMember>();
            var odd = Child(Child(root, SectionNames.VariantPrefix + "x"), "coin").gameObject.AddComponent<SectionVariantMember>();
            odd.variant = 9;
            VariantSelector.NumberVariantComponents(root);
            Assert.AreEqual(4, member.variant);
            Assert.AreEqual(0, odd.variant);
        }

        [Test]
        public void TheFramedCopyLeavesOutOtherVariantsWithTheirChildrenAndRestoresTheSource()
        {
            Transform root = objects.Make("section").transform;
            Child(Child(root, VariantSelector.VariantName(1)), "rock");
            Child(Child(root, VariantSelector.VariantName(2)), "tree");
            Child(Child(root, "props"), "bench");
            Transform target = objects.Make("target").transform;

            var instantiator = ScriptableObject.CreateInstance<FramedInstantiator>();
            // Without a coroutine host the nested copies come back as routines to run in place.
            var stack = new Stack<System.Collections.IEnumerator>();
            stack.Push(instantiator.InstantiateRoutine(root, 2, target, 4, 1, 0));
            int steps = 0;
            while (stack.Count > 0 && ++steps < 1000)
            {
                System.Collections.IEnumerator top = stack.Peek();
                if (!top.MoveNext())
                    stack.Pop();
                else if (top.Current is System.Collections.IEnumerator)
                    stack.Push((System.Collections.IEnumerator)top.Current);
            }

            Transform copy = target.GetChild(0);
            Assert.AreEqual("section", copy.name);
            var names = new List<string>();
            foreach (Transform t in copy.GetComponentsInChildren<Transform>(true))
                names.Add(t.name);
            CollectionAssert.AreEquivalent(new[] { "section", VariantSelector.VariantName(2), "tree", "props", "bench" }, names);
            Assert.AreEqual(3, root.childCount, "the source has its children back");
            Object.DestroyImmediate(instantiator);
        }

        static void RunInPlace(System.Collections.IEnumerator routine)
        {
            var stack = new Stack<System.Collections.IEnumerator>();
            stack.Push(routine);
            int steps = 0;
            while (stack.Count > 0 && ++steps < 1000)
            {
                System.Collections.IEnumerator top = stack.Peek();
                if (!top.MoveNext())
                    stack.Pop();
                else if (top.Current is System.Collections.IEnumerator)
                    stack.Push((System.Collections.IEnumerator)top.Current);
            }
        }

        // Each level of the framed copy sits where it sat under its parent,
        // however deep, and the source keeps its own places.
        [Test]
        public void TheFramedCopyKeepsEveryLevelInItsPlace()
        {
            Transform root = objects.Make("section").transform;
            Transform pad = Child(root, "pad");
            pad.localPosition = new Vector3(-1.5f, 0f, 40f);
            Transform plate = Child(pad, "plate");
            plate.localPosition = new Vector3(0f, 0.5f, 2f);
            Transform arrow = Child(plate, "arrow");
            arrow.localPosition = new Vector3(0.25f, 0f, 0f);
            Transform target = objects.Make("target").transform;
            target.position = new Vector3(0f, 0f, 720f);

            var instantiator = ScriptableObject.CreateInstance<FramedInstantiator>();
            RunInPlace(instantiator.InstantiateRoutine(root, 0, target, 4, 1, 0));

            Transform copy = target.GetChild(0);
            Transform copiedPad = copy.Find("pad");
            Transform copiedPlate = copiedPad.Find("plate");
            Assert.AreEqual(new Vector3(-1.5f, 0f, 760f), copiedPad.position);
            Assert.AreEqual(new Vector3(-1.5f, 0.5f, 762f), copiedPlate.position);
            Assert.AreEqual(new Vector3(-1.25f, 0.5f, 762f), copiedPlate.Find("arrow").position);
            Assert.AreEqual(new Vector3(0f, 0.5f, 2f), plate.localPosition);
            Assert.AreEqual(new Vector3(-1.25f, 0.5f, 42f), arrow.position);
            Object.DestroyImmediate(instantiator);
        }
    }
}
