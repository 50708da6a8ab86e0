using System.Collections;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The tileset materials' wait for their shaders, on real materials.
    [TestFixture]
    public class BundleMaterialSceneTests
    {
        [Test]
        public void AMaterialWithoutItsShaderHoldsTheRebindingUntilItHasOne()
        {
            Shader shader = Shader.Find("Diffuse");
            var ready = new Material(shader);
            var late = new Material(shader);
            late.shader = null;
            try
            {
                IEnumerator wait = BundleCache.WaitForShaders(new[] { ready, null, late });
                for (int frame = 0; frame < 3; ++frame)
                {
                    Assert.IsTrue(wait.MoveNext(), "still waiting for the shader");
                    Assert.IsInstanceOf<WaitForEndOfFrame>(wait.Current);
                }
                late.shader = shader;
                Assert.IsFalse(wait.MoveNext(), "a missing material does not hold it");
            }
            finally
            {
                Object.DestroyImmediate(ready);
                Object.DestroyImmediate(late);
            }
        }
    }
}
