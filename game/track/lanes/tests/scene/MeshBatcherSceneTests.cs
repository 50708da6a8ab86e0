using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Mesh combining over real meshes.
    [TestFixture]
    public class MeshBatcherSceneTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<string> trace = new List<string>();
        readonly List<Mesh> meshes = new List<Mesh>();
        MeshBatcher.CombineCall savedCombine;

        [SetUp]
        public void Begin()
        {
            trace.Clear();
            savedCombine = MeshBatcher.Combine;
            MeshBatcher.Combine = (batch, root) => trace.Add("combine " + batch.Length);
        }

        [TearDown]
        public void End()
        {
            MeshBatcher.Combine = savedCombine;
            objects.DestroyAll(true);
            foreach (Mesh m in meshes)
                Object.DestroyImmediate(m);
            meshes.Clear();
        }

        SectionContent ContentWith(int count, int vertices)
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[vertices];
            meshes.Add(mesh);
            GameObject holder = objects.Make("art");
            var content = holder.AddComponent<SectionContent>();
            for (int i = 0; i < count; ++i)
            {
                var part = new GameObject("part" + i);
                part.transform.parent = holder.transform;
                part.AddComponent<MeshFilter>().sharedMesh = mesh;
                content.meshGroups[3].Add(part);
            }
            return content;
        }

        // Runs the routine to its end, noting each pause with the number
        // of copies made so far.
        void Drive(IEnumerator routine, Transform target)
        {
            while (routine.MoveNext())
                trace.Add("wait " + target.GetChild(0).childCount);
        }

        static object[] BatchCases()
        {
            return new object[]
            {
                new object[] { 120, 100, new[] { "combine 50", "combine 50", "combine 20" } },
                new object[] { 7, 4000, new[] { "combine 3", "combine 3", "combine 1" } },
                new object[] { 6, 2000, new[] { "combine 5", "combine 1" } },
            };
        }

        [TestCaseSource("BatchCases")]
        public void ImmediateCombiningClosesBatchesAtTheirLimits(int count, int vertices, string[] expected)
        {
            SectionContent content = ContentWith(count, vertices);
            GameObject target = objects.Make("target");
            Drive(ScriptableObject.CreateInstance<MeshBatcher>().CombineRoutine(content, target.transform, true), target.transform);
            CollectionAssert.AreEqual(expected, trace);
            Transform container = target.transform.GetChild(0);
            Assert.AreEqual("art", container.name);
            Assert.AreEqual(count, container.childCount);
            Assert.IsTrue(container.GetChild(0).gameObject.activeSelf, "combined copies are active");
        }

        [Test]
        public void FramedCombiningPausesEvery25ObjectsAndAroundEachBatch()
        {
            SectionContent content = ContentWith(60, 100);
            GameObject target = objects.Make("target");
            Drive(ScriptableObject.CreateInstance<MeshBatcher>().CombineRoutine(content, target.transform, false), target.transform);
            CollectionAssert.AreEqual(new[]
            {
                "wait 25", "wait 50", "combine 50", "wait 50", "wait 50", "wait 60", "combine 10", "wait 60"
            }, trace);
        }

        [Test]
        public void NoBatchObjectsAndListsAreCopiedApart()
        {
            SectionContent content = ContentWith(2, 100);
            content.meshGroups[3][1].name = "Rock_NoBatch";
            var prop = new GameObject("Lamp");
            prop.transform.parent = content.transform;
            content.propObjects.Add(prop);
            GameObject target = objects.Make("target");
            Drive(ScriptableObject.CreateInstance<MeshBatcher>().CombineRoutine(content, target.transform, true), target.transform);
            CollectionAssert.AreEqual(new[] { "combine 1" }, trace);
            Transform container = target.transform.GetChild(0);
            Assert.AreEqual(3, container.childCount);
            Assert.AreEqual("Lamp" + MeshBatcher.ListSuffixes[0], container.GetChild(2).name);
            Assert.IsTrue(container.GetChild(1).gameObject.activeSelf);
        }

        [Test]
        public void AMissingContentEndsAtOnce()
        {
            GameObject target = objects.Make("target");
            IEnumerator r = ScriptableObject.CreateInstance<MeshBatcher>().CombineRoutine(null, target.transform, true);
            Assert.IsFalse(r.MoveNext());
            Assert.AreEqual(0, target.transform.childCount);
        }
    }
}
