using NUnit.Framework;

namespace MonoTest
{
    // Run only when asked for by name: no run of the whole assembly holds it.
    [TestFixture]
    public class OnRequestTests
    {
        [Test, Explicit]
        public void RunsWhenAskedFor()
        {
            Assert.Pass();
        }
    }
}
