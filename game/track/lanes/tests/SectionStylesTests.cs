using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The styles a laid section's objects show: one of each holder's named
    // variant children, the next in turn for each time the piece was laid
    // before, at any depth; other children are left as they are.
    [TestFixture]
    public class SectionStylesTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        static Transform Child(Transform parent, string name)
        {
            var o = new GameObject(name);
            o.transform.parent = parent;
            return o.transform;
        }

        [TestCase(0, 0)]
        [TestCase(1, 1)]
        [TestCase(6, 6)]
        [TestCase(8, 1)]
        public void EachHolderShowsTheStyleOfTheTimesItsPieceWasLaid(int laidBefore, int shown)
        {
            Transform section = objects.Make("section").transform;
            Transform banner = Child(section, "Banner");
            Transform deep = Child(Child(section, "Props"), "Flag");
            foreach (Transform holder in new[] { banner, deep })
                foreach (string name in VariantChildren.variantNames)
                    Child(holder, name);
            Transform pole = Child(banner, "Pole");

            SectionStyles.Show(section, laidBefore);

            foreach (Transform holder in new[] { banner, deep })
                for (int i = 0; i < VariantChildren.variantNames.Length; ++i)
                    Assert.AreEqual(i == shown, holder.Find(VariantChildren.variantNames[i]).gameObject.activeSelf,
                                    holder.name + "'s " + VariantChildren.variantNames[i]);
            Assert.IsTrue(pole.gameObject.activeSelf, "not a style");
        }
    }
}
