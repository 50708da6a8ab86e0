using NUnit.Framework;

namespace MonoTest
{
    namespace Checks
    {
        // An attribute of the same name as NUnit's, which the runner does not know.
        [System.AttributeUsage(System.AttributeTargets.Method)]
        public sealed class TestAttribute : System.Attribute
        {
        }
    }

    // A fixture whose one test carries the wrong attribute.
    [TestFixture]
    public class WrongAttributeTests
    {
        [Checks.Test]
        public void WouldPass()
        {
            Assert.Pass();
        }
    }
}
