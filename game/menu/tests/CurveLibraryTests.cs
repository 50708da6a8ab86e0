using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class CurveLibraryTests
    {
        [Test]
        public void KindsGiveTheirSlotAndOthersNone()
        {
            var first = new GameObject("curves");
            var second = new GameObject("more curves");
            try
            {
                CurveLibrary library = first.AddComponent<CurveLibrary>();
                second.AddComponent<CurveLibrary>();
                Assert.AreSame(library, CurveLibrary.Instance);
                library.curve2 = AnimationCurve.Linear(0f, 0f, 1f, 2f);
                library.curve8 = AnimationCurve.Linear(0f, 0f, 1f, 8f);
                Assert.AreSame(library.curve2, library.Get(CurveKind.Flight));
                Assert.AreSame(library.curve8, library.Get(CurveKind.Kind8));
                Assert.IsNull(library.Get((CurveKind)9));
                Assert.IsNull(library.Get((CurveKind)(-1)));
            }
            finally
            {
                Object.DestroyImmediate(first);
                Object.DestroyImmediate(second);
            }
            Assert.IsNull(CurveLibrary.Instance);
        }
    }
}
