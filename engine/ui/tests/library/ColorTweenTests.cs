using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    public class TweenHost : MonoBehaviour
    {
    }

    // Colour fades stepped frame by frame with a fixed frame time.
    [TestFixture]
    public class ColorTweenTests
    {
        [TearDown]
        public void TearDown()
        {
            TweenDriver<ColorLerpTask>.frameTime = b => b ? Time.unscaledDeltaTime : Time.deltaTime;
        }

        static ColorLerpTask Task(List<Color> seen, bool unscaled, float seconds)
        {
            var task = new ColorLerpTask
            {
                fromColor = new Color(0, 0, 0, 0),
                toColor = new Color(1, 1, 1, 1),
                seconds = seconds,
                unscaled = unscaled,
            };
            task.AddStepListener(c => seen.Add(c));
            return task;
        }

        static List<float> Run(IEnumerator routine, List<Color> seen)
        {
            while (routine.MoveNext())
            {
            }
            var reds = new List<float>();
            foreach (Color c in seen)
                reds.Add(c.r);
            return reds;
        }

        static void AssertFractions(List<float> reds)
        {
            float[] expected = { 0.4f, 0.8f, 1f, 1f };
            Assert.AreEqual(expected.Length, reds.Count);
            for (int i = 0; i < expected.Length; ++i)
                Assert.AreEqual(expected[i], reds[i], 1e-5f, "step " + i);
        }

        [Test]
        public void FractionsFollowTheChosenFrameTime()
        {
            // Game time stands still (time scale 0) while unscaled time runs at 0.04 s a frame.
            TweenDriver<ColorLerpTask>.frameTime = unscaled => unscaled ? 0.04f : 0f;
            var seen = new List<Color>();
            List<float> reds = Run(TweenDriver<ColorLerpTask>.MakeRoutine(Task(seen, true, 0.1f)), seen);
            AssertFractions(reds);

            TweenDriver<ColorLerpTask>.frameTime = unscaled => unscaled ? 0f : 0.04f;
            seen.Clear();
            reds = Run(TweenDriver<ColorLerpTask>.MakeRoutine(Task(seen, false, 0.1f)), seen);
            AssertFractions(reds);
        }

        [Test]
        public void ZeroDurationAndNoListener()
        {
            var seen = new List<Color>();
            Assert.AreEqual(new[] { 1f }, Run(TweenDriver<ColorLerpTask>.MakeRoutine(Task(seen, false, 0)), seen).ToArray());
            var silent = new ColorLerpTask { seconds = 1 };
            Assert.IsFalse(TweenDriver<ColorLerpTask>.MakeRoutine(silent).MoveNext());
        }

        [Test]
        public void ModesKeepTheOtherChannels()
        {
            var cases = new[]
            {
                new { mode = ColorLerpMode.ColorOnly, expected = new Color(0.5f, 0, 0.5f, 0.5f) },
                new { mode = ColorLerpMode.AlphaOnly, expected = new Color(1, 0, 0, 0.75f) },
                new { mode = ColorLerpMode.AllChannels, expected = new Color(0.5f, 0, 0.5f, 0.75f) },
            };
            foreach (var c in cases)
            {
                Color got = Color.clear;
                var task = new ColorLerpTask { fromColor = new Color(1, 0, 0, 0.5f), toColor = new Color(0, 0, 1, 1), mode = c.mode };
                task.AddStepListener(v => got = v);
                task.Apply(0.5f);
                Assert.AreEqual(c.expected, got, c.mode.ToString());
            }
        }

        [Test]
        public void AnInactiveHostJumpsToTheEnd()
        {
            var holder = new GameObject("tween host");
            var driver = new TweenDriver<ColorLerpTask>();
            driver.SetHost(holder.AddComponent<TweenHost>());
            holder.SetActive(false);
            var seen = new List<Color>();
            driver.Play(Task(seen, false, 5));
            Assert.AreEqual(new[] { Color.white }, seen.ToArray());
            Object.DestroyImmediate(holder);
        }
    }
}
