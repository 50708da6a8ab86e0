using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SequenceClipTests
    {
        static readonly Vector3 Base = new Vector3(1f, 2f, 3f);

        static SequenceClip Clip(SequenceEase ease, int channel, params Vector4[] keys)
        {
            var clip = new SequenceClip("clip");
            clip.ease = ease;
            clip.channels[channel].enabled = true;
            clip.channels[channel].keys.AddRange(keys);
            clip.SetBase(Base, new Vector3(1f, 3f, 1f), Vector3.forward);
            return clip;
        }

        static void AreNear(Vector4 expected, Vector4 actual)
        {
            Assert.That(Vector4.Distance(expected, actual), Is.LessThan(1e-4f), "expected " + expected + " got " + actual);
        }

        static Vector4 V(float x, float y = 0f, float z = 0f, float w = 0f)
        {
            return new Vector4(x, y, z, w);
        }

        static object[] LinearCases
        {
            get
            {
                return new object[]
                {
            // keys, t, uniform, offset from the base position
            new object[] { new[] { V(0), V(10), V(10, 10) }, 0.75f, false, V(10, 5) },
            new object[] { new[] { V(0), V(10), V(10, 10) }, 0.75f, true, V(10, 5) },
            new object[] { new[] { V(0), V(10), V(10, 10) }, 0.25f, false, V(5) },
            new object[] { new[] { V(0), V(10), V(10, 10) }, 0.25f, true, V(5) },
            new object[] { new[] { V(0), V(1), V(10) }, 0.5f, false, V(5) },
            new object[] { new[] { V(0), V(1), V(10) }, 0.5f, true, V(1) },
            new object[] { new[] { V(0), V(1), V(10) }, 1f, false, V(10) },
            new object[] { new[] { V(0), V(1), V(10) }, 0f, true, V(0) },
            // All keys equal: no length to walk, the first key.
            new object[] { new[] { V(4), V(4), V(4) }, 0.5f, false, V(4) },
                };
            }
        }

        [TestCaseSource("LinearCases")]
        public void LinearPositionRunsAlongTheKeysFromTheBase(Vector4[] keys, float t, bool uniform, Vector4 offset)
        {
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.PositionChannel, keys);
            clip.uniformSegments = uniform;
            AreNear((Vector4)Base + offset, clip.Evaluate(t, SequenceClip.PositionChannel));
        }

        [Test]
        public void PingPongReturnsEveryChannelToItsFirstKey()
        {
            foreach (int channel in new[] { 0, 1, 2, 3 })
            {
                SequenceClip clip = Clip(SequenceEase.PingPong, channel, V(1, 1, 1, 1), V(5, 6, 7, 1));
                AreNear(clip.Evaluate(0f, channel), clip.Evaluate(1f, channel));
                Assert.AreNotEqual(clip.Evaluate(0f, channel), clip.Evaluate(0.5f, channel));
            }
        }

        [TestCase(0f)]
        [TestCase(0.4f)]
        [TestCase(1f)]
        public void OneScaleKeyMultipliesTheBaseScale(float t)
        {
            SequenceClip clip = Clip(SequenceEase.EaseInOut, SequenceClip.ScaleChannel, V(2, 2, 2, 0));
            AreNear(V(2, 6, 2, 0), clip.Evaluate(t, SequenceClip.ScaleChannel));
        }

        [Test]
        public void TwoScaleKeysMultiplyTheBaseScaleAlongTheWay()
        {
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.ScaleChannel, V(1, 1, 1, 1), V(2, 2, 2, 2));
            AreNear(V(1.5f, 4.5f, 1.5f, 0), clip.Evaluate(0.5f, SequenceClip.ScaleChannel));
        }

        [Test]
        public void CardinalSplinesPassThroughTheInnerKeys()
        {
            var keys = new List<Vector4> { V(0), V(1, 3), V(4, -2, 1), V(9, 0, 2), V(16) };
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.RotationChannel, keys.ToArray());
            clip.channels[SequenceClip.RotationChannel].mode = SequencePathMode.Cardinal;
            Assert.AreEqual(keys[2], clip.Evaluate(0.5f, SequenceClip.RotationChannel));
            Assert.AreEqual(keys[1], clip.Evaluate(0f, SequenceClip.RotationChannel));
            Assert.AreEqual(keys[3], clip.Evaluate(1f, SequenceClip.RotationChannel));
        }

        [Test]
        public void BSplineRunsBetweenTheAveragesOfTheEndWindows()
        {
            var keys = new List<Vector4> { V(0), V(6), V(12), V(18), V(24) };
            AreNear(V(6), SequencePathMath.BSpline(keys, 0f));
            AreNear(V(18), SequencePathMath.BSpline(keys, 1f));
            AreNear(V(12), SequencePathMath.BSpline(keys, 0.5f));
        }

        [Test]
        public void SplinesWithTooFewKeysGiveTheBaseOrZero()
        {
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.PositionChannel, V(5), V(6), V(7));
            clip.channels[SequenceClip.PositionChannel].mode = SequencePathMode.BSpline;
            AreNear(Base, clip.Evaluate(0.5f, SequenceClip.PositionChannel));

            var three = new List<Vector4> { V(1), V(2), V(3) };
            LogProbe.LogStart();
            try
            {
                AreNear(V(0), SequencePathMath.Cardinal(three, 0.5f, 1f));
                AreNear(V(0), SequencePathMath.BSpline(three, 0.5f));
                Assert.AreEqual(2, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
            AreNear(V(1.5f), SequencePathMath.Interpolate(SequencePathMode.Cardinal, new List<Vector4> { V(1), V(2) }, 0.5f, 1f));
        }

        [Test]
        public void AnUnknownEaseOrChannelEvaluatesToZero()
        {
            LogProbe.LogStart();
            try
            {
                AnimationCurve curve = SequenceClip.GetCurve((SequenceEase)9);
                Assert.AreEqual(0f, curve.Evaluate(0.7f));
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                StringAssert.Contains("9", LogProbe.LogEntryMessage(0));
            }
            finally
            {
                LogProbe.LogStop();
            }
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.ColourChannel, V(1, 1, 1, 1));
            AreNear(V(0), clip.Evaluate(0.5f, 7));
            AreNear(V(0), clip.GetKeyValue(-1, 0));
            SequenceClip moved = Clip(SequenceEase.Linear, SequenceClip.PositionChannel, V(1, 1, 1, 1));
            AreNear(V(2, 3, 4, 1), moved.GetKeyValue(SequenceClip.PositionChannel, 0));
        }

        [Test]
        public void LengthsAreMeasuredOnTheRawKeys()
        {
            SequenceClip clip = Clip(SequenceEase.Linear, SequenceClip.PositionChannel, V(0), V(3, 4), V(3, 4, 0, 12));
            SequenceChannel channel = clip.channels[SequenceClip.PositionChannel];
            CollectionAssert.AreEqual(new[] { 5f, 12f }, channel.segmentLengths);
            Assert.AreEqual(17f, channel.totalLength);
        }
    }
}
