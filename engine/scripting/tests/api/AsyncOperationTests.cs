using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Managed wrappers of native operations own one reference each and let it
    // go when they are collected.
    [TestFixture]
    public class AsyncOperationTests
    {
        [MethodImpl(MethodImplOptions.NoInlining)]
        static void DropOperations(int count)
        {
            for (int i = 0; i < count; ++i)
                Assert.IsTrue(OperationProbe.OperationMakeCounting().isDone);
        }

        static void Collect()
        {
            for (int i = 0; i < 3; ++i)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }

        [Test]
        public void DroppedOperationsLeaveNoNativeOperationBehind()
        {
            Collect();
            int before = OperationProbe.OperationLiveCounting();
            DropOperations(10000);
            Collect();
            // The collector scans the stack conservatively: allow a stray word or two.
            Assert.LessOrEqual(OperationProbe.OperationLiveCounting() - before, 2);
        }

        [Test]
        public void AWrapperWithoutAnOperationRaisesGetRef()
        {
            var empty = new AsyncOperation();
            var error = Assert.Throws<NullReferenceException>(() => { bool done = empty.isDone; });
            Assert.AreEqual("GetRef", error.Message);
            Assert.Throws<NullReferenceException>(() => { float progress = empty.progress; });
            // Its finalizer must not raise either.
            empty = null;
            Collect();
        }

        [Test]
        public void ProgressAndDoneComeFromTheNativeOperation()
        {
            AsyncOperation operation = OperationProbe.OperationMakeCounting();
            Assert.IsTrue(operation.isDone);
            Assert.AreEqual(1f, operation.progress);
        }
    }
}
