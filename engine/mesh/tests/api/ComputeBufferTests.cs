using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Compute buffers hold no data on this device but keep their lifetime rules.
    [TestFixture]
    public class ComputeBufferTests
    {
        [Test]
        public void DisposingTwiceOrReleasingAfterDisposeIsHarmless()
        {
            var buffer = new ComputeBuffer(8, 4, ComputeBufferType.Default);
            buffer.SetData(new int[10]);
            buffer.Dispose();
            buffer.Dispose();
            buffer.Release();
        }

        [Test]
        public void SetDataOnADisposedBufferRaisesGetRef()
        {
            var buffer = new ComputeBuffer(8, 4, ComputeBufferType.Default);
            buffer.Release();
            var e = Assert.Throws<NullReferenceException>(() => buffer.SetData(new float[2]));
            Assert.AreEqual("GetRef", e.Message);
        }

        [Test]
        public void CopyCountWithNullOrPlainBuffersDoesNothing()
        {
            var plain = new ComputeBuffer(4, 4, ComputeBufferType.Default);
            var counter = new ComputeBuffer(4, 4, ComputeBufferType.Counter);
            ComputeBuffer.CopyCount(plain, counter, 0);
            ComputeBuffer.CopyCount(null, counter, 0);
            ComputeBuffer.CopyCount(counter, null, 0);
            ComputeBuffer.CopyCount(counter, plain, 4);
            plain.Release();
            counter.Release();
        }
    }
}
