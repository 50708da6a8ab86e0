using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [RequiredComponent(typeof(MeshFilter))]
    public class NeedsFilter : MonoBehaviour
    {
    }

    public class NeedsFilterAndMore : NeedsFilter
    {
    }

    // Game objects and components made by scripts, layer names, the native
    // records of gradients and offsets, and the engine's API helpers.
    [TestFixture]
    public class ScriptSupportTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
        }

        [Test]
        public void ANewGameObjectIsNamedAndHoldsOnlyATransform()
        {
            var created = new GameObject();
            Assert.AreEqual("New Game Object", created.name);
            Component[] components = created.GetComponents(typeof(Component));
            Assert.AreEqual(1, components.Length);
            Assert.IsInstanceOf<Transform>(components[0]);
            Object.DestroyImmediate(created);
        }

        [Test]
        public void AddingAnUnknownClassByNameLogsAndGivesNull()
        {
            var created = new GameObject("Holder");
            GraphicsProbe.LogStart();
            Assert.IsNull(created.AddComponent("Wheelbarrow"));
            Assert.AreEqual("Can't add component because class 'Wheelbarrow' doesn't exist!\n", GraphicsProbe.Log());
            Assert.IsNotNull(created.AddComponent("MeshRenderer"));
            Object.DestroyImmediate(created);
        }

        [Test]
        public void TheDownloadEstimateFollowsTheRateSoFar()
        {
            Assert.AreEqual(8.0, GraphicsProbe.DownloadEstimate(1000, 5000, 0.0, 2.0), 1e-9);
            Assert.AreEqual(0.0, GraphicsProbe.DownloadEstimate(0, 0, 0.0, 2.0));
            Assert.IsTrue(double.IsPositiveInfinity(GraphicsProbe.DownloadEstimate(0, 5000, 0.0, 2.0)));
        }

        [Test]
        public void NameToLayerFindsNamedLayers()
        {
            GraphicsProbe.RegisterLayer(9, "Track");
            Assert.AreEqual(9, LayerMask.NameToLayer("Track"));
            Assert.AreEqual(0, LayerMask.NameToLayer("Default"));
            Assert.AreEqual(-1, LayerMask.NameToLayer("No Such Layer"));
            Assert.AreEqual(-1, LayerMask.NameToLayer(null));
            LayerMask mask = 1 << 9;
            Assert.AreEqual(512, mask.value);
        }

        static void MakeAndDrop(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                new Gradient();
                new RectOffset(i, 1, 2, 3);
            }
        }

        [Test]
        public void DroppedGradientsAndOffsetsLeaveNoNativeRecord()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            int before = GraphicsProbe.LiveWrapperRecords();
            MakeAndDrop(10000);
            Assert.GreaterOrEqual(GraphicsProbe.LiveWrapperRecords(), before);
            for (int i = 0; i < 3; ++i)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            // The collector scans stacks conservatively: a stray word may keep a handful alive.
            Assert.LessOrEqual(GraphicsProbe.LiveWrapperRecords(), before + 8);
        }

        [Test]
        public void ANewGradientIsOpaqueWhiteAndTakesItsKeys()
        {
            var gradient = new Gradient();
            Assert.AreEqual(new Color(1, 1, 1, 1), gradient.Evaluate(0.3f));
            Assert.AreEqual(2, gradient.colorKeys.Length);
            Assert.AreEqual(1f, gradient.colorKeys[1].time);

            var black = new GradientColorKey { color = new Color(0, 0, 0, 1), time = 0 };
            var white = new GradientColorKey { color = new Color(1, 1, 1, 1), time = 1 };
            var opaque = new GradientAlphaKey { alpha = 1, time = 0 };
            gradient.SetKeys(new GradientColorKey[] { black, white }, new GradientAlphaKey[] { opaque });
            Assert.AreEqual(0f, gradient.Evaluate(0).r, 1e-6f);
            Assert.AreEqual(1f, gradient.Evaluate(1).r, 1e-6f);
            Assert.AreEqual(2, gradient.alphaKeys.Length);

            GraphicsProbe.LogStart();
            gradient.colorKeys = new GradientColorKey[9];
            StringAssert.Contains("Max number of color keys is 8 (given 9)", GraphicsProbe.Log());
            gradient.alphaKeys = null;
            StringAssert.Contains("SetKeys: Invalid input AlphaKey array", GraphicsProbe.Log());
            Assert.AreEqual(0f, gradient.Evaluate(0).r, 1e-6f);
        }

        [Test]
        public void ARectOffsetKeepsItsEdges()
        {
            var offset = new RectOffset(1, 2, 3, 4);
            Assert.AreEqual(3, offset.horizontal);
            Assert.AreEqual(7, offset.vertical);
            offset.left = 10;
            Assert.AreEqual(10, offset.left);
        }

        // The engine's own helper, internal to its assembly.
        static Mesh[] ToMeshes(Object[] objects)
        {
            var method = typeof(Resources).GetMethod("ToTypedArray",
                                                     System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            try
            {
                return (Mesh[])method.MakeGenericMethod(typeof(Mesh)).Invoke(null, new object[] { objects });
            }
            catch (System.Reflection.TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        [Test]
        public void ToTypedArrayKeepsNullsAndRefusesOtherClasses()
        {
            Assert.IsNull(ToMeshes(null));
            var mesh = new Mesh();
            Mesh[] typed = ToMeshes(new Object[] { mesh, null });
            Assert.AreEqual(mesh, typed[0]);
            Assert.IsNull(typed[1]);
            Assert.AreEqual(0, ToMeshes(new Object[0]).Length);
            var texture = new Texture2D(1, 1);
            Assert.Throws<InvalidCastException>(() => ToMeshes(new Object[] { texture }));
            Object.DestroyImmediate(mesh);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void RequiredComponentsComeFromTheClassAndItsBases()
        {
            var attribute = new RequiredComponentAttribute(typeof(Camera));
            Assert.AreEqual(typeof(Camera), attribute.requiredType1);
            Assert.IsNull(attribute.requiredType2);
            Assert.IsNull(attribute.requiredType3);

            var created = new GameObject("Needy");
            created.AddComponent<NeedsFilterAndMore>();
            Assert.IsNotNull(created.GetComponent<MeshFilter>());
            Object.DestroyImmediate(created);
        }

        [Test]
        public void TheUnhandledExceptionHandlerIsSubscribedOnce()
        {
            Type handler = typeof(UnhandledExceptionHandler);
            var register = handler.GetMethod("RegisterUECatcher",
                                             System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            register.Invoke(null, null);
            register.Invoke(null, null);
            var field = typeof(AppDomain).GetField("UnhandledException",
                                                   System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
            var subscribers = (Delegate)field.GetValue(AppDomain.CurrentDomain);
            int ours = 0;
            foreach (Delegate d in subscribers.GetInvocationList())
                if (d.Method.DeclaringType == handler)
                    ++ours;
            Assert.AreEqual(1, ours);
        }
    }
}
