using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.TrackRenderTests
{
    // The content collector over real renderers and materials, in the graphics host.
    [TestFixture]
    public class SceneContentCollectorTests
    {
        GameObject root;
        readonly List<Object> made = new List<Object>();

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            root = new GameObject("root");
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(root);
            foreach (Object o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
        }

        GameObject Visible(string name, Transform parent, Material material, Mesh mesh)
        {
            var go = new GameObject(name);
            go.transform.parent = parent;
            go.AddComponent<MeshFilter>().sharedMesh = mesh;
            go.AddComponent<MeshRenderer>().sharedMaterial = material;
            return go;
        }

        Material NewMaterial()
        {
            var material = new Material(Shader.Find("Diffuse"));
            made.Add(material);
            return material;
        }

        [Test]
        public void ASeventeenthMaterialsFiltersAreGatheredInNoGroup()
        {
            var mesh = new Mesh();
            made.Add(mesh);
            var materials = new List<Material>();
            for (int i = 0; i < 17; ++i)
                materials.Add(NewMaterial());
            for (int i = 0; i < 17; ++i)
                Visible("part" + i, root.transform, materials[i], mesh);
            Visible("again", root.transform, materials[3], mesh);
            var collector = root.AddComponent<SceneContentCollector>();
            collector.Collect();
            Assert.AreEqual(18, collector.meshFilters.Count);
            Assert.AreEqual(1, collector.sharedMeshes.Count);
            int grouped = 0;
            foreach (MaterialGroup group in collector.materialGroups)
                grouped += group.meshFilters.Count;
            Assert.AreEqual(17, grouped, "the 17th material's filter joins no group");
            Assert.AreEqual(2, collector.materialGroups[3].meshFilters.Count);
            foreach (MaterialGroup group in collector.materialGroups)
                Assert.AreNotSame(materials[16], group.material);
        }

        [Test]
        public void ANodeThatStopsTheDescentIsGatheredButNotItsChildren()
        {
            var mesh = new Mesh();
            made.Add(mesh);
            Material material = NewMaterial();
            GameObject stop = Visible("Rock" + SceneContentCollector.StopDescentText, root.transform, material, mesh);
            Visible("pebble", stop.transform, material, mesh);
            GameObject hidden = Visible("hidden", root.transform, material, mesh);
            hidden.SetActive(false);
            var collector = root.AddComponent<SceneContentCollector>();
            collector.Collect();
            CollectionAssert.AreEqual(new[] { stop }, collector.objects);
        }

        // The world-section manager's message to a laid section: a collector
        // marked for it inventories and registers itself once, however often
        // the message comes; an unmarked one is left to other set-up code.
        [Test]
        public void AMarkedCollectorInventoriesItsSectionOnceAsItIsPlaced()
        {
            var mesh = new Mesh();
            made.Add(mesh);
            Material material = NewMaterial();
            var marked = new GameObject("Scenery");
            marked.transform.parent = root.transform;
            Visible("pole", marked.transform, material, mesh);
            Visible("pennant", marked.transform, NewMaterial(), mesh);
            var unmarked = new GameObject("Other Scenery");
            unmarked.transform.parent = root.transform;
            Visible("post", unmarked.transform, material, mesh);
            var collector = marked.AddComponent<SceneContentCollector>();
            collector.collectWhenPlaced = true;
            var other = unmarked.AddComponent<SceneContentCollector>();
            int before = SceneContentCollector.GetAllObjects().Count;

            root.BroadcastMessage(IndexedChoice.SectionMessage, null, SendMessageOptions.DontRequireReceiver);
            root.BroadcastMessage(IndexedChoice.SectionMessage, null, SendMessageOptions.DontRequireReceiver);

            Assert.AreEqual(2, collector.objects.Count);
            Assert.IsNotNull(collector.materialGroups[1].material, "two materials, two groups");
            Assert.AreEqual(0, other.objects.Count);
            Assert.AreEqual(before + 2, SceneContentCollector.GetAllObjects().Count);
            Object.DestroyImmediate(marked);
            Assert.AreEqual(before, SceneContentCollector.GetAllObjects().Count, "a destroyed collector's objects no longer count");
        }

        [Test]
        public void ACollectorRegisteredTwiceCountsItsObjectsOnce()
        {
            var mesh = new Mesh();
            made.Add(mesh);
            var scenery = new GameObject("Scenery");
            scenery.transform.parent = root.transform;
            Visible("pole", scenery.transform, NewMaterial(), mesh);
            var collector = scenery.AddComponent<SceneContentCollector>();
            collector.Collect();
            int before = SceneContentCollector.GetAllObjects().Count;

            SceneContentCollector.Register(collector);
            SceneContentCollector.Register(collector);
            SceneContentCollector.Register(null);

            Assert.AreEqual(before + 1, SceneContentCollector.GetAllObjects().Count);
            // Marked afterwards, the section's placing finds it registered and leaves it.
            collector.collectWhenPlaced = true;
            root.BroadcastMessage(IndexedChoice.SectionMessage, null, SendMessageOptions.DontRequireReceiver);
            Assert.AreEqual(before + 1, SceneContentCollector.GetAllObjects().Count);
            Object.DestroyImmediate(scenery);
            Assert.AreEqual(before, SceneContentCollector.GetAllObjects().Count);
        }
    }
}
