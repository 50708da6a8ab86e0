using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // What every graphics internal call shares: registration by qualified
    // name, null and destroyed receivers, records that agree on both sides.
    [TestFixture]
    public class BindingConventionTests
    {
        static readonly Type[] kGraphicsTypes =
        {
            typeof(Texture), typeof(Texture2D), typeof(Texture3D), typeof(RenderTexture), typeof(Camera), typeof(Graphics),
            typeof(Material), typeof(Shader), typeof(Mesh), typeof(MeshFilter), typeof(Renderer), typeof(MeshRenderer), typeof(SkinnedMeshRenderer),
            typeof(Sprite), typeof(OrvexEngine.Sprites.DataUtility), typeof(Gradient), typeof(RectOffset),
            typeof(LayerMask), typeof(GameObject), typeof(Component), typeof(LightmapSettings),
            typeof(ParticleSystem),
        };

        [Test]
        public void EveryDeclaredInternalCallIsRegistered()
        {
            const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                     BindingFlags.Instance | BindingFlags.DeclaredOnly;
            var missing = new List<string>();
            int count = 0;
            foreach (Type type in kGraphicsTypes)
            {
                var members = new List<MethodBase>(type.GetMethods(all));
                members.AddRange(type.GetConstructors(all));
                foreach (MethodBase member in members)
                {
                    if ((member.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) == 0)
                        continue;
                    ++count;
                    string name = type.Namespace + "." + type.Name + "::" + member.Name;
                    if (!GraphicsProbe.IsRegistered(name))
                        missing.Add(name);
                }
            }
            Assert.Greater(count, 100);
            Assert.IsEmpty(missing, string.Join(", ", missing.ToArray()));
        }

        [Test]
        public void NativeRecordsAndTheirManagedTwinsAgree()
        {
            Assert.AreEqual("", GraphicsProbe.RecordLayoutMismatches());
        }

        [Test]
        public void ANullReceiverRaisesBeforeNativeCodeWithoutAMessage()
        {
            Texture2D texture = null;
            Assert.Throws<NullReferenceException>(() => texture.Apply(true, false));
            Camera camera = null;
            Assert.Throws<NullReferenceException>(() => { float unused = camera.fieldOfView; });
        }

        [Test]
        public void AStaticCallWithANullOwnerRaisesFromNativeCode()
        {
            Texture none = null;
            Assert.Throws<NullReferenceException>(() => { int unused = none.width; });
            Assert.Throws<NullReferenceException>(() => OrvexEngine.Sprites.DataUtility.GetInnerUV(null));
        }

        [Test]
        public void ADestroyedObjectReadsAsNullAndRaisesAsAReceiver()
        {
            var texture = new Texture2D(2, 2);
            var material = new Material(Shader.Find("Simple/Color"));
            Object.DestroyImmediate(texture);
            Assert.IsTrue(texture == null);
            var e = Assert.Throws<NullReferenceException>(() => { int unused = texture.width; });
            Assert.AreEqual("", e.Message);
            // As an optional argument it means none.
            material.mainTexture = texture;
            Assert.IsNull(material.mainTexture);
            Object.DestroyImmediate(material);
        }
    }
}
