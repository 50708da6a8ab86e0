using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class MathfRandomTests
    {
        [TestCase(2.5f, 2f)]
        [TestCase(3.5f, 4f)]
        [TestCase(-2.5f, -2f)]
        public void RoundHalvesToEven(float f, float expected)
        {
            Assert.AreEqual(expected, Mathf.Round(f));
        }

        [Test]
        public void IntegerConversionsSaturate()
        {
            Assert.AreEqual(0, Mathf.RoundToInt(0.5f));
            Assert.AreEqual(-1, Mathf.FloorToInt(-0.5f));
            Assert.AreEqual(0, Mathf.CeilToInt(-0.5f));
            Assert.AreEqual(int.MaxValue, Mathf.FloorToInt(3e9f));
            Assert.AreEqual(int.MinValue, Mathf.CeilToInt(-3e9f));
            Assert.AreEqual(0, Mathf.RoundToInt(float.NaN));
        }

        [Test]
        public void ClampingAndOrdering()
        {
            Assert.AreEqual(10f, Mathf.Clamp(5f, 10f, 0f));
            Assert.IsNaN(Mathf.Clamp(float.NaN, 0f, 1f));
            Assert.IsNaN(Mathf.Clamp01(float.NaN));
            Assert.AreEqual(1f, Mathf.Min(float.NaN, 1f));
            Assert.IsNaN(Mathf.Min(1f, float.NaN));
            Assert.AreEqual(1f, Mathf.Max(float.NaN, 1f));
            Assert.AreEqual(1f, Mathf.Sign(0f));
            Assert.AreEqual(1f, Mathf.Sign(-0f));
            Assert.AreEqual(-1f, Mathf.Sign(float.NaN));
            Assert.Throws<OverflowException>(() => Mathf.Abs(int.MinValue));
        }

        [TestCase(0f, 10f, 1.5f, 10f)]
        [TestCase(0f, 10f, -1f, 0f)]
        [TestCase(0f, 10f, 0.25f, 2.5f)]
        public void Lerp(float a, float b, float t, float expected)
        {
            Assert.AreEqual(expected, Mathf.Lerp(a, b, t));
        }

        [TestCase(1f, 1.0000009f, true)]
        [TestCase(1f, 1.000002f, false)]
        [TestCase(0f, 1e-38f, true)]
        [TestCase(0f, 1e-36f, false)]
        public void Approximately(float a, float b, bool expected)
        {
            Assert.AreEqual(expected, Mathf.Approximately(a, b));
        }

        [TestCase(10f, 0f, 2.5f, 0.75f)]
        [TestCase(3f, 3f, 3f, 0f)]
        [TestCase(0f, 10f, 12f, 1f)]
        public void InverseLerp(float from, float to, float value, float expected)
        {
            Assert.AreEqual(expected, Mathf.InverseLerp(from, to, value));
        }

        [Test]
        public void RepeatAndSmoothDamp()
        {
            Assert.AreEqual(2f, Mathf.Repeat(-1f, 3f));
            Assert.AreEqual(1f, Mathf.Repeat(7f, 3f));
            float velocity = 0f, current = 0f;
            for (int i = 0; i < 200; i++)
            {
                current = Mathf.SmoothDamp(current, 10f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f);
                Assert.LessOrEqual(current, 10f);
            }
            Assert.AreEqual(10f, current, 1e-3f);
            velocity = 0f;
            // maxSpeed 1 over smoothTime 0.3: the step aims at most 0.3 ahead.
            float first = Mathf.SmoothDamp(0f, 10f, ref velocity, 0.3f, 1f, 0.02f);
            Assert.Greater(first, 0f);
            Assert.LessOrEqual(first, 0.3f);
        }

        [Test]
        public void AFixedSeedGivesTheStoredSequence()
        {
            RandomProbe.RandomSeed(1);
            // The first draws of seed 1: words 3690984874, 2346916618, 2899782266 masked to 23 bits.
            uint[] words = { 3690984874u, 2346916618u, 2899782266u };
            foreach (uint w in words)
                Assert.AreEqual((w & 0x7FFFFFu) * 1.1920930e-7f, Random.value);
            RandomProbe.RandomSetState(1, 2, 3, 4);
            Assert.AreEqual(2061 % 10, Random.Range(0, 10));
            Assert.AreEqual(2061u, RandomProbe.RandomStateWord(3));
        }

        [Test]
        public void RangeEnds()
        {
            RandomProbe.RandomSetState(0, 0, 0, 0);
            Assert.AreEqual(1f, Random.Range(2f, 1f));
            RandomProbe.RandomSetState(0, 0, 0, 0x7FFFF0);
            Assert.AreEqual(1f, Random.value);
            RandomProbe.RandomSetState(0, 0, 0, 0x7FFFF0);
            Assert.AreEqual(2f, Random.Range(2f, 1f));

            RandomProbe.RandomSeed(99);
            uint before = RandomProbe.RandomStateWord(3);
            Assert.AreEqual(5, Random.Range(5, 5));
            Assert.AreEqual(before, RandomProbe.RandomStateWord(3));
            for (int i = 0; i < 500; i++)
            {
                Assert.AreEqual(0, Random.Range(0, 1));
                int r = Random.Range(3, 1);
                Assert.IsTrue(r == 2 || r == 3, r.ToString());
                int wide = Random.Range(int.MinValue, int.MaxValue);
                Assert.Less(wide, int.MaxValue);
                float f = Random.Range(-1f, 1f);
                Assert.IsTrue(f >= -1f && f <= 1f);
            }
            Assert.AreNotEqual(before, RandomProbe.RandomStateWord(3));
        }
    }
}
