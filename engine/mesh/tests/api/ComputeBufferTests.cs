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

    // Gizmo code runs in the player without effect.
    [TestFixture]
    public class GizmoTests
    {
        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
        }

        [Test]
        public void EveryMemberIsAcceptedAndLeavesNoTrace()
        {
            GraphicsProbe.LogStart();
            Gizmos.color = Color.red;
            Gizmos.matrix = Matrix4x4.identity;
            Gizmos.DrawLine(Vector3.zero, Vector3.one);
            Gizmos.DrawSphere(Vector3.zero, -1);
            Gizmos.DrawWireCube(Vector3.zero, Vector3.one);
            Gizmos.DrawCube(Vector3.one, Vector3.zero);
            Gizmos.DrawIcon(Vector3.zero, null, false);
            Gizmos.DrawIcon(Vector3.zero, "Light");
            Assert.AreEqual(0, GraphicsProbe.LogEntryCount());
        }
    }
}
