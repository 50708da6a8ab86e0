using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Meshes built by scripts with the mesh checks' refusals, and the
    // per-renderer material and per-filter mesh copies.
    [TestFixture]
    public class MeshAndRendererTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
        }

        static Vector3[] Quad()
        {
            return new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
        }

        [Test]
        public void VerticesAndTrianglesSetAndReadBack()
        {
            var mesh = new Mesh();
            Assert.IsTrue(mesh.isReadable);
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            Assert.AreEqual(4, mesh.vertexCount);
            Assert.AreEqual(1, mesh.subMeshCount);
            CollectionAssert.AreEqual(Quad(), mesh.vertices);
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3 }, mesh.triangles);
            Assert.AreEqual(MeshTopology.Triangles, mesh.GetTopology(0));
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 0), mesh.bounds.center);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void QuadsReadBackAsTriangles()
        {
            var mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.SetIndices(new int[] { 0, 1, 2, 3 }, MeshTopology.Quads, 0);
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3 }, mesh.GetTriangles(0));
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 3 }, mesh.GetIndices(0));
            Object.DestroyImmediate(mesh);
        }

        // Each refusal leaves the mesh as it was.
        [TestCase("too large", "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.")]
        [TestCase("too small", "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.")]
        [TestCase("bad index", "Failed setting triangles. Some indices are referencing out of bounds vertices.")]
        [TestCase("not multiple of 3", "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.")]
        [TestCase("normals", "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.")]
        [TestCase("submesh", "Failed getting topology. Submesh index is out of bounds.")]
        [TestCase("negative count", "subMeshCount can't be set to negative value")]
        public void RefusalsAreLoggedAndChangeNothing(string kind, string message)
        {
            var mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            GraphicsProbe.LogStart();
            switch (kind)
            {
                case "too large": mesh.vertices = new Vector3[65536]; break;
                case "too small": mesh.vertices = new Vector3[3]; break;
                case "bad index": mesh.SetTriangles(new int[] { 0, 1, -1 }, 0); break;
                case "not multiple of 3": mesh.SetIndices(new int[] { 0, 1, 2, 3, 0 }, MeshTopology.Triangles, 0); break;
                case "normals": mesh.normals = new Vector3[3]; break;
                case "submesh": Assert.AreEqual(MeshTopology.Triangles, mesh.GetTopology(-1)); break;
                case "negative count": mesh.subMeshCount = -1; break;
            }
            StringAssert.Contains(message, GraphicsProbe.Log());
            Assert.AreEqual(4, mesh.vertexCount);
            CollectionAssert.AreEqual(Quad(), mesh.vertices);
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3 }, mesh.triangles);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void AnUnreadableMeshRefusesItsChannelsButAnswersItsCounts()
        {
            var mesh = new Mesh();
            mesh.name = "Rock";
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2 };
            mesh.UploadMeshData(true);
            Assert.IsFalse(mesh.isReadable);
            GraphicsProbe.LogStart();
            Assert.AreEqual(0, mesh.vertices.Length);
            StringAssert.Contains("Not allowed to access vertices on mesh 'Rock'", GraphicsProbe.Log());
            Assert.AreEqual(4, mesh.vertexCount);
            Assert.AreEqual(1, mesh.subMeshCount);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void ColoursAreStoredAsBytes()
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[1];
            mesh.colors = new Color[] { new Color(1.5f, -1f, 0.5f, float.NaN) };
            Color stored = mesh.colors[0];
            Assert.AreEqual(1f, stored.r);
            Assert.AreEqual(0f, stored.g);
            Assert.AreEqual(128f / 255f, stored.b, 1e-6f);
            Assert.AreEqual(0f, stored.a);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void AStripIsStoredAsTrianglesSkippingRepeatedWindows()
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[5];
            mesh.SetTriangleStrip(new int[] { 0, 1, 2, 3, 3, 4 }, 0);
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 2, 1, 3 }, mesh.triangles);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void TrianglesReadBackAsOneStripOrNone()
        {
            var mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.SetTriangleStrip(new int[] { 0, 1, 3, 2 }, 0);
            // The stored list rebuilt as a strip gives the same triangles again.
            int[] strip = mesh.GetTriangleStrip(0);
            Assert.That(strip.Length, Is.GreaterThanOrEqualTo(4));
            var check = new Mesh();
            check.vertices = Quad();
            check.SetTriangleStrip(strip, 0);
            CollectionAssert.AreEquivalent(Sorted(mesh.triangles), Sorted(check.triangles));

            // Nothing is no strip.
            mesh.triangles = new int[0];
            Assert.AreEqual(0, mesh.GetTriangleStrip(0).Length);

            GraphicsProbe.LogStart();
            Assert.AreEqual(0, mesh.GetTriangleStrip(3).Length);
            StringAssert.Contains("Failed getting triangles. Submesh index is out of bounds.", GraphicsProbe.Log());

            // Not gated by the readable flag.
            mesh.vertices = Quad();
            mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            mesh.UploadMeshData(true);
            Assert.That(mesh.GetTriangleStrip(0).Length, Is.GreaterThanOrEqualTo(4));
            Object.DestroyImmediate(mesh);
            Object.DestroyImmediate(check);
        }

        // Each triangle as a sorted triple, so that windings and starting corners compare alike.
        static string[] Sorted(int[] triangles)
        {
            var result = new string[triangles.Length / 3];
            for (int t = 0; t < result.Length; ++t)
            {
                int[] corner = { triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2] };
                Array.Sort(corner);
                result[t] = string.Join(",", corner);
            }
            return result;
        }

        [Test]
        public void BoneWeightMembersRoundTripThroughTheMesh()
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[2];
            var weights = new BoneWeight[2];
            for (int v = 0; v < 2; ++v)
            {
                weights[v].weight0 = 0.5f + v;
                weights[v].weight1 = 0.25f + v;
                weights[v].weight2 = 0.125f + v;
                weights[v].weight3 = 0.0625f + v;
                weights[v].boneIndex0 = 1 + 10 * v;
                weights[v].boneIndex1 = 2 + 10 * v;
                weights[v].boneIndex2 = 3 + 10 * v;
                weights[v].boneIndex3 = 4 + 10 * v;
            }
            mesh.boneWeights = weights;
            BoneWeight[] read = mesh.boneWeights;
            Assert.AreEqual(2, read.Length);
            for (int v = 0; v < 2; ++v)
            {
                Assert.AreEqual(0.5f + v, read[v].weight0);
                Assert.AreEqual(0.25f + v, read[v].weight1);
                Assert.AreEqual(0.125f + v, read[v].weight2);
                Assert.AreEqual(0.0625f + v, read[v].weight3);
                Assert.AreEqual(1 + 10 * v, read[v].boneIndex0);
                Assert.AreEqual(2 + 10 * v, read[v].boneIndex1);
                Assert.AreEqual(3 + 10 * v, read[v].boneIndex2);
                Assert.AreEqual(4 + 10 * v, read[v].boneIndex3);
                Assert.AreEqual(weights[v], read[v]);
            }
            Assert.AreEqual(32, System.Runtime.InteropServices.Marshal.SizeOf(typeof(BoneWeight)));
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void BoneWeightsCompareByValueWithNaNEqualToNaN()
        {
            Assert.AreEqual(0, new BoneWeight().GetHashCode());
            var a = new BoneWeight();
            a.weight1 = float.NaN;
            a.boneIndex2 = 7;
            var b = a;
            Assert.IsTrue(a.Equals(b));
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
            b.boneIndex3 = 1;
            Assert.IsFalse(a.Equals(b));
            b = a;
            b.weight0 = 0.5f;
            Assert.IsFalse(a.Equals(b));
            Assert.IsFalse(a.Equals(new Vector4()));

            var h = new BoneWeight();
            h.boneIndex0 = 1;
            h.boneIndex1 = 1;
            h.boneIndex2 = -8;
            h.boneIndex3 = 6;
            h.weight0 = 1f;
            h.weight2 = -2f;
            int bits1 = 0x3F800000, bitsMinus2 = unchecked((int)0xC0000000);
            Assert.AreEqual(1 ^ (1 << 2) ^ (-8 >> 2) ^ (6 >> 1) ^ (bits1 << 5) ^ (bitsMinus2 >> 4), h.GetHashCode());
        }

        [Test]
        public void SkinningDataRoundTripsAndBlendShapeIndicesAreChecked()
        {
            var mesh = new Mesh();
            mesh.vertices = new Vector3[2];
            Assert.AreEqual(0, mesh.boneWeights.Length);
            var weight = new BoneWeight();
            mesh.boneWeights = new BoneWeight[] { weight, weight };
            Assert.AreEqual(2, mesh.boneWeights.Length);
            mesh.bindposes = new Matrix4x4[] { Matrix4x4.identity };
            Assert.AreEqual(Matrix4x4.identity, mesh.bindposes[0]);
            Assert.AreEqual(0, mesh.blendShapeCount);
            Assert.AreEqual(-1, mesh.GetBlendShapeIndex("Smile"));
            var e = Assert.Throws<ArgumentException>(() => mesh.GetBlendShapeName(0));
            Assert.AreEqual("Blend shape data index out of range.", e.Message);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void OtherChannelsFollowTheVertexCount()
        {
            var mesh = new Mesh();
            mesh.vertices = Quad();
            mesh.uv2 = new Vector2[] { new Vector2(1, 2), Vector2.zero, Vector2.zero, Vector2.zero };
            Assert.AreEqual(new Vector2(1, 2), mesh.uv2Alias[0]);
            mesh.tangents = new Vector4[4];
            Assert.AreEqual(4, mesh.tangents.Length);
            mesh.colors32 = new Color32[] { new Color32(1, 2, 3, 4), new Color32(), new Color32(), new Color32() };
            Assert.AreEqual(3, mesh.colors32[0].b);
            mesh.normals = null;
            Assert.AreEqual(0, mesh.normals.Length);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void RendererSlotsLightmapAndSortingOrder()
        {
            var box = new GameObject("Box", typeof(MeshFilter), typeof(MeshRenderer));
            Renderer renderer = box.renderer;
            Assert.AreEqual(-1, renderer.lightmapIndex);
            Assert.AreEqual(0, renderer.staticBatchIndex);
            renderer.staticBatchRootTransform = box.transform;
            Assert.AreEqual(new Vector4(1, 1, 0, 0), renderer.lightmapTilingOffset);
            renderer.sortingOrder = -3;
            Assert.AreEqual(-3, renderer.sortingOrder);
            renderer.SetSubsetIndex(2, 0);
            Assert.AreEqual(3, renderer.sharedMaterials.Length);
            renderer.sortingLayerName = "No Such Layer";
            Assert.AreEqual(-3, renderer.sortingOrder);
            Object.DestroyImmediate(box);
        }

        static CombineInstance Instance(Mesh mesh, Vector3 offset)
        {
            var instance = new CombineInstance();
            instance.mesh = mesh;
            instance.transform = Matrix4x4.TRS(offset, Quaternion.identity, Vector3.one);
            return instance;
        }

        [Test]
        public void CombiningMovesEachInstanceAndMergesOrKeepsSubmeshes()
        {
            var quad = new Mesh();
            quad.vertices = Quad();
            quad.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
            var combined = new Mesh();
            var parts = new CombineInstance[] { Instance(quad, Vector3.zero), Instance(quad, new Vector3(5, 0, 0)) };

            combined.CombineMeshes(parts);
            Assert.AreEqual(8, combined.vertexCount);
            Assert.AreEqual(1, combined.subMeshCount);
            Assert.AreEqual(new Vector3(6, 1, 0), combined.vertices[6]);
            CollectionAssert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 }, combined.triangles);

            combined.CombineMeshes(parts, false, false);
            Assert.AreEqual(2, combined.subMeshCount);
            Assert.AreEqual(new Vector3(1, 1, 0), combined.vertices[6]);
            CollectionAssert.AreEqual(new int[] { 4, 5, 6, 4, 6, 7 }, combined.GetTriangles(1));
            Object.DestroyImmediate(combined);
            Object.DestroyImmediate(quad);
        }

        [Test]
        public void CombiningRefusesTheTargetAsASourceAndSkipsMissingMeshes()
        {
            var quad = new Mesh();
            quad.name = "Quad";
            quad.vertices = Quad();
            quad.triangles = new int[] { 0, 1, 2 };
            GraphicsProbe.LogStart();
            quad.CombineMeshes(new CombineInstance[] { Instance(quad, Vector3.zero) });
            StringAssert.Contains("Cannot combine into a mesh that is also in the CombineInstances input: Quad",
                                  GraphicsProbe.Log());
            Assert.AreEqual(4, quad.vertexCount);

            var combined = new Mesh();
            combined.CombineMeshes(new CombineInstance[] { new CombineInstance(), Instance(quad, Vector3.zero) });
            StringAssert.Contains("Combine mesh instance 0 is null.", GraphicsProbe.Log());
            Assert.AreEqual(4, combined.vertexCount);
            Object.DestroyImmediate(combined);
            Object.DestroyImmediate(quad);
        }

        [Test]
        public void ReadingMaterialGivesOneInstanceCopyAndTheSharedFormsNeverCopy()
        {
            var shared = new Material(Shader.Find("Simple/Color"));
            shared.name = "Paint";
            var box = new GameObject("Box", typeof(MeshFilter), typeof(MeshRenderer));
            Renderer renderer = box.renderer;
            renderer.sharedMaterial = shared;
            Assert.AreEqual(shared, renderer.sharedMaterial);
            Assert.AreEqual(shared, renderer.sharedMaterials[0]);

            Material own = renderer.material;
            Assert.AreNotEqual(shared, own);
            Assert.AreEqual("Paint (Instance)", own.name);
            Assert.AreEqual(own, renderer.material);
            Assert.AreEqual(own, renderer.sharedMaterial);
            Assert.AreEqual(own, renderer.materials[0]);
            Assert.AreEqual("Paint", shared.name);

            own.color = Color.red;
            Assert.AreEqual(1f, shared.color.g);
            Object.DestroyImmediate(box);
            Object.DestroyImmediate(own);
            Object.DestroyImmediate(shared);
        }

        [Test]
        public void ReadingMaterialOfAnEmptyRendererCopiesTheDefaultMaterial()
        {
            var box = new GameObject("Box", typeof(MeshRenderer));
            box.renderer.sharedMaterials = new Material[0];
            Assert.IsNull(box.renderer.sharedMaterial);
            Assert.AreEqual(0, box.renderer.materials.Length);
            Material own = box.renderer.material;
            Assert.IsNotNull(own);
            StringAssert.EndsWith(" (Instance)", own.name);
            Assert.AreEqual(1, box.renderer.sharedMaterials.Length);
            Object.DestroyImmediate(box);
            Object.DestroyImmediate(own);
        }

        [Test]
        public void SettingMaterialsNeedsAnArray()
        {
            var box = new GameObject("Box", typeof(MeshRenderer));
            var e = Assert.Throws<NullReferenceException>(() => box.renderer.sharedMaterials = null);
            Assert.AreEqual("material array is null", e.Message);
            box.renderer.materials = new Material[2];
            Assert.AreEqual(2, box.renderer.sharedMaterials.Length);
            Assert.IsNull(box.renderer.sharedMaterial);
            Object.DestroyImmediate(box);
        }

        [Test]
        public void ASkinnedRendererKeepsBonesRootAndMesh()
        {
            var body = new GameObject("Body");
            var bone = new GameObject("Bone");
            var skinned = body.AddComponent<SkinnedMeshRenderer>();
            var mesh = new Mesh();
            mesh.vertices = Quad();
            skinned.sharedMesh = mesh;
            Assert.AreEqual(mesh, skinned.sharedMesh);
            skinned.bones = new Transform[] { bone.transform, null };
            Transform[] bones = skinned.bones;
            Assert.AreEqual(2, bones.Length);
            Assert.AreEqual(bone.transform, bones[0]);
            Assert.IsNull(bones[1]);
            skinned.rootBone = bone.transform;
            Assert.AreEqual(bone.transform, skinned.rootBone);
            skinned.updateWhenOffscreen = true;
            Assert.IsTrue(skinned.updateWhenOffscreen);
            Assert.AreEqual(0f, skinned.GetBlendShapeWeight(3));
            Assert.Throws<NullReferenceException>(() => skinned.BakeMesh(null));
            Object.DestroyImmediate(body);
            Object.DestroyImmediate(bone);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void ReadingMeshGivesTheFilterItsOwnCopy()
        {
            var mesh = new Mesh();
            mesh.name = "Hull";
            mesh.vertices = Quad();
            var box = new GameObject("Box", typeof(MeshFilter));
            var filter = box.GetComponent<MeshFilter>();
            filter.sharedMesh = mesh;
            Assert.AreEqual(mesh, filter.sharedMesh);
            Mesh own = filter.mesh;
            Assert.AreNotEqual(mesh, own);
            Assert.AreEqual(own, filter.mesh);
            Assert.AreEqual(own, filter.sharedMesh);
            Assert.AreEqual(4, own.vertexCount);
            Object.DestroyImmediate(box);
            Object.DestroyImmediate(own);
            Object.DestroyImmediate(mesh);
        }
    }
}
