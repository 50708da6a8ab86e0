using System.Runtime.CompilerServices;
using NUnit.Framework;

namespace MonoTest
{
    static class Native
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Add(int a, int b);
    }

    [TestFixture]
    public class SelfTests
    {
        [Test]
        public void InternalCallReachesNativeCode()
        {
            Assert.AreEqual(5, Native.Add(2, 3));
            Assert.AreEqual(-1, Native.Add(int.MaxValue, int.MinValue));
        }
    }
}
