using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Setting properties only on a real change, pools and safe destroys.
    [TestFixture]
    public class SharedServicesTests
    {
        [Test]
        public void ColorChangesAreExact()
        {
            Color stored = new Color(1, 1, 1, 1);
            Assert.IsFalse(PropertySetHelper.SetColor(ref stored, new Color(1, 1, 1, 1)));
            Assert.IsTrue(PropertySetHelper.SetColor(ref stored, new Color(1, 1, 1, 1.0000001f)));
            Assert.AreEqual(1.0000001f, stored.a);
        }

        [Test]
        public void ValuesUseTheirOwnEquality()
        {
            float nan = float.NaN;
            Assert.IsFalse(PropertySetHelper.SetValue(ref nan, float.NaN), "NaN over NaN");
            float zero = -0f;
            Assert.IsFalse(PropertySetHelper.SetValue(ref zero, 0f), "0 over -0");
            Vector2 v = new Vector2(1, 1);
            // Exact, though the tolerant == calls them equal.
            Assert.IsTrue(PropertySetHelper.SetValue(ref v, new Vector2(1.0000001f, 1)));
            int count = 3;
            Assert.IsFalse(PropertySetHelper.SetValue(ref count, 3));
            Assert.IsTrue(PropertySetHelper.SetValue(ref count, 4));
            Assert.AreEqual(4, count);
        }

        [Test]
        public void ReferencesUseEngineEquality()
        {
            string none = null;
            Assert.IsFalse(PropertySetHelper.SetReference(ref none, null));
            Assert.IsTrue(PropertySetHelper.SetReference(ref none, "x"));

            var holder = new GameObject("holder");
            Object stored = holder;
            Object.DestroyImmediate(holder);
            // A destroyed object equals null, so the dead reference stays.
            Assert.IsFalse(PropertySetHelper.SetReference(ref stored, null));
            Assert.IsTrue(ReferenceEquals(stored, holder));
        }

        [Test]
        public void PoolsHandBackWhatWasReturned()
        {
            int got = 0, released = 0;
            var pool = new ReusePool<List<int>>(l => ++got, l => ++released);
            List<int> first = pool.Acquire();
            Assert.AreEqual(1, pool.createdCount);
            pool.Recycle(first);
            Assert.AreSame(first, pool.Acquire());
            Assert.AreEqual(1, pool.createdCount);
            Assert.AreEqual(2, got);
            Assert.AreEqual(1, released);

            List<Component> borrowed = TempListPool<Component>.Borrow();
            borrowed.Add(null);
            TempListPool<Component>.GiveBack(borrowed);
            List<Component> again = TempListPool<Component>.Borrow();
            Assert.IsEmpty(again);
            TempListPool<Component>.GiveBack(again);
        }

        [Test]
        public void DestroySafelyIgnoresNullAndDestroyed()
        {
            UIObjectUtil.DestroySafely(null);
            var gone = new GameObject("gone");
            Object.DestroyImmediate(gone);
            UIObjectUtil.DestroySafely(gone);
        }
    }
}
