using NUnit.Framework;

namespace MonoTest
{
    // Public, but nothing marks it or its method as a test.
    public class UnmarkedTests
    {
        public void WouldPass()
        {
            Assert.Pass();
        }
    }
}
