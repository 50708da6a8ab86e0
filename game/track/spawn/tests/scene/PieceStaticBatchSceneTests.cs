using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A laid piece's unmoving parts drawn from one combined mesh under the
    // piece; what moves, or stands alone with its material, keeps its mesh.
    [TestFixture]
    public class PieceStaticBatchSceneTests
    {
        // Stands for any script that moves its object.
        public sealed class MovingFeature : MonoBehaviour
        {
        }

        TestObjects objects;
        SegmentSpawner spawner;
        Material shared;
        Material lone;
        readonly TestMeshParts meshes = new TestMeshParts();

        [SetUp]
        public void Begin()
        {
            objects = new TestObjects();
            MultiplayerState.Release();
            shared = meshes.PlainMaterial();
            lone = meshes.PlainMaterial();
            spawner = objects.Make("track").AddComponent<SegmentSpawner>();
            spawner.SetSeed(5);
            spawner.keepCount = 2;
            spawner.AddPrefab(Piece("A"));
            spawner.AddPrefab(Piece("B"));
            spawner.LoadTable("main,A,sequential,1\n,B,,\n");
        }

        [TearDown]
        public void End()
        {
            MultiplayerState.Release();
            foreach (GameObject piece in spawner.spawned)
                Object.DestroyImmediate(piece);
            foreach (List<GameObject> pooled in spawner.pool.Values)
                foreach (GameObject piece in pooled)
                    Object.DestroyImmediate(piece);
            objects.DestroyAll(true);
            meshes.DestroyAll();
        }

        // A piece 10 units long: two kerb posts and a bench sharing a material
        // (the bench below a plain group), a road alone with its material, and
        // a turning sign and its board that share the posts' material.
        GameObject Piece(string name)
        {
            GameObject piece = objects.Make(name);
            var socket = new GameObject(SegmentSpawner.SocketName);
            socket.transform.parent = piece.transform;
            socket.transform.localPosition = new Vector3(0f, 0f, 10f);
            TestMeshParts.Part("Post", piece.transform, new Vector3(-3f, 0f, 2f), meshes.Quad(-0.5f), shared);
            TestMeshParts.Part("Post", piece.transform, new Vector3(3f, 0f, 2f), meshes.Quad(-0.5f), shared);
            var group = new GameObject("Benches");
            group.transform.parent = piece.transform;
            group.transform.localPosition = new Vector3(0f, 0f, 6f);
            TestMeshParts.Part("Bench", group.transform, new Vector3(4f, 0f, 0f), meshes.Quad(-0.5f), shared);
            TestMeshParts.Part("Road", piece.transform, Vector3.zero, meshes.Quad(-0.5f), lone);
            GameObject sign = TestMeshParts.Part("Sign", piece.transform, new Vector3(-4f, 1f, 5f), meshes.Quad(-0.5f),
                                                 shared);
            sign.AddComponent<MovingFeature>();
            TestMeshParts.Part("Board", sign.transform, new Vector3(0f, 1f, 0f), meshes.Quad(-0.5f), shared);
            return piece;
        }

        static void Place(SegmentSpawner spawner, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                IEnumerator routine = spawner.SpawnRoutine();
                while (routine.MoveNext())
                {
                }
            }
        }

        static Transform Child(GameObject piece, string path)
        {
            return piece.transform.Find(path);
        }

        [Test]
        public void TheUnmovingPartsSharingAMaterialDrawFromOneMeshHeldInThePiecesSpace()
        {
            Place(spawner, 1);
            GameObject piece = spawner.spawned[0];
            Transform first = piece.transform.GetChild(1);
            Transform second = piece.transform.GetChild(2);
            Transform bench = Child(piece, "Benches/Bench");
            Mesh combined = TestMeshParts.MeshOf(first);
            Assert.AreNotEqual(0, first.renderer.staticBatchIndex);
            Assert.AreSame(combined, TestMeshParts.MeshOf(second));
            Assert.AreSame(combined, TestMeshParts.MeshOf(bench));
            Assert.AreEqual(12, combined.vertexCount, "three parts of four vertices");
            // The batch's vertices are where the parts stand in the piece.
            Assert.AreEqual(new Vector3(-3.5f, -0.5f, 1.5f), combined.bounds.min);
            Assert.AreEqual(new Vector3(4.5f, 0.5f, 5.5f), combined.bounds.max);

            foreach (string unbatched in new[] { "Road", "Sign", "Sign/Board" })
            {
                Transform part = Child(piece, unbatched);
                Assert.AreEqual(0, part.renderer.staticBatchIndex, unbatched);
                Assert.AreEqual(4, TestMeshParts.MeshOf(part).vertexCount, unbatched + " keeps its own mesh");
            }
        }

        [Test]
        public void APooledPieceLaidAgainCarriesItsBatch()
        {
            Place(spawner, 2);
            GameObject first = spawner.spawned[0];
            Mesh combined = TestMeshParts.MeshOf(first.transform.GetChild(1));
            Place(spawner, 2);
            Assert.AreSame(first, spawner.spawned[0], "the pooled piece is laid again");
            Assert.AreEqual(20f, first.transform.position.z);
            Transform bench = Child(first, "Benches/Bench");
            Assert.AreSame(combined, TestMeshParts.MeshOf(bench), "not combined a second time");
            Vector3 center = bench.renderer.bounds.center;
            Assert.AreEqual(4f, center.x, 1e-4f);
            Assert.AreEqual(25.5f, center.z, 1e-4f, "the batch follows the piece");
        }
    }
}
