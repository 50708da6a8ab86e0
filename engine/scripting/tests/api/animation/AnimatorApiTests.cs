using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    internal static class AnimatorProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void AnimatorAttachRider(Animator animator);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void AnimatorStep(Animator animator, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int AnimatorStateInfoSize();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int AnimatorStateInfoOffset(int field);
    }

    [TestFixture]
    public class AnimatorApiTests
    {
        GameObject m_Root;
        GameObject m_Hips;

        // A rider whose controller has states "Idle" and "Run" and the
        // parameters "Speed" (float), "Run" (bool), "Jump" (trigger).
        Animator MakeRider()
        {
            m_Root = new GameObject("Rider");
            m_Hips = new GameObject("Hips");
            LoopProbe.LoopSetParent(m_Hips, m_Root);
            var animator = m_Root.AddComponent<Animator>();
            AnimatorProbe.AnimatorAttachRider(animator);
            return animator;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (m_Root != null)
                Object.DestroyImmediate(m_Root);
            m_Root = null;
        }

        static uint Crc32(byte[] bytes)
        {
            uint crc = 0xFFFFFFFF;
            foreach (byte b in bytes)
            {
                crc ^= b;
                for (int k = 0; k < 8; ++k)
                    crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
            }
            return ~crc;
        }

        [Test]
        public void StringToHashIsTheCrc32OfTheNameAsASignedInt()
        {
            Assert.AreEqual(0, Animator.StringToHash(""));
            Assert.AreEqual(0, Animator.StringToHash(null));
            foreach (string name in new[] { "Run", "Base Layer.Idle", "Läufer" })
                Assert.AreEqual(unchecked((int)Crc32(Encoding.UTF8.GetBytes(name))), Animator.StringToHash(name), name);
        }

        [Test]
        public void ParameterCallsOnMissingOrMistypedParametersAreSilent()
        {
            var animator = MakeRider();
            LogProbe.LogStart();
            animator.SetBool("missing", true);
            animator.SetFloat("Run", 1.0f);
            animator.SetTrigger("Speed");
            Assert.IsFalse(animator.GetBool("missing"));
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "nothing logged");

            animator.SetTrigger("Jump");
            Assert.IsTrue(animator.GetBool("Jump"));
            animator.ResetTrigger("Jump");
            Assert.IsFalse(animator.GetBool("Jump"));
            animator.SetBool("Run", true);
            Assert.IsTrue(animator.GetBool("Run"));
        }

        [Test]
        public void PlayWithABadLayerLogsAndReturns()
        {
            var animator = MakeRider();
            LogProbe.LogStart();
            animator.Play("Run", 4, 0.0f);
            Assert.IsTrue(LogProbe.LogConsoleText().Contains("Invalid Layer Index"));
            var info = animator.GetCurrentAnimatorStateInfo(7);
            Assert.AreEqual(0, info.pathHash, "a bad layer gives a zeroed record");
        }

        [Test]
        public void CurrentStateInfoReportsTheStateAndItsNormalizedTime()
        {
            var animator = MakeRider();
            AnimatorProbe.AnimatorStep(animator, 0.1f);
            Assert.IsTrue(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

            animator.Play("Run", 0, 0.25f);
            AnimatorProbe.AnimatorStep(animator, 0.0f);
            var info = animator.GetCurrentAnimatorStateInfo(0);
            Assert.IsTrue(info.IsName("Run"));
            Assert.AreEqual(0.25f, info.normalizedTime, 1e-5f);
            Assert.AreEqual(1.0f, info.length, 1e-5f);
            Assert.AreEqual(0.5f, m_Hips.transform.localPosition.x, 1e-4f);

            // Play without a time keeps a state that already plays.
            AnimatorProbe.AnimatorStep(animator, 0.25f);
            animator.Play("Run");
            AnimatorProbe.AnimatorStep(animator, 0.25f);
            Assert.AreEqual(0.75f, animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-4f);

            // Speed scales time.
            animator.speed = 0.0f;
            AnimatorProbe.AnimatorStep(animator, 0.25f);
            Assert.AreEqual(0.75f, animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-4f);
            Assert.AreEqual(0.0f, animator.speed);
        }

        [Test]
        public void WithoutAControllerEverythingIsQuietAndZero()
        {
            m_Root = new GameObject("Bare");
            var animator = m_Root.AddComponent<Animator>();
            Assert.IsNull(animator.runtimeAnimatorController);
            LogProbe.LogStart();
            animator.SetBool("Run", true);
            animator.Play("Run");
            Assert.AreEqual(0, animator.GetCurrentAnimatorStateInfo(0).pathHash);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void TheStateInfoRecordMatchesTheNativeLayout()
        {
            Assert.AreEqual(AnimatorProbe.AnimatorStateInfoSize(), Marshal.SizeOf(typeof(AnimatorStateInfo)));
            string[] fields = { "m_Name", "m_Path", "m_NormalizedTime", "m_Length", "m_Tag", "m_Loop" };
            for (int i = 0; i < fields.Length; ++i)
                Assert.AreEqual(AnimatorProbe.AnimatorStateInfoOffset(i),
                                (int)Marshal.OffsetOf(typeof(AnimatorStateInfo), fields[i]), fields[i]);
        }

        [Test]
        public void AnimationInfoResolvesItsClipByInstanceId()
        {
            Assert.IsNull(new AnimationInfo().clip, "no clip for instance ID 0");
            var clip = new AnimationClip();
            object boxed = new AnimationInfo();
            const BindingFlags fields = BindingFlags.NonPublic | BindingFlags.Instance;
            typeof(AnimationInfo).GetField("m_ClipInstanceID", fields).SetValue(boxed, clip.GetInstanceID());
            typeof(AnimationInfo).GetField("m_Weight", fields).SetValue(boxed, 0.25f);
            var info = (AnimationInfo)boxed;
            Assert.AreSame(clip, info.clip);
            Assert.AreEqual(0.25f, info.weight);
            Object.DestroyImmediate(clip);
        }

        [Test]
        public void CurveFactoriesMakeTheirTwoKeys()
        {
            var linear = AnimationCurve.Linear(0, 1, 2, 5);
            Assert.AreEqual(2, linear.length);
            Assert.AreEqual(2.0f, linear[0].outTangent, 1e-6f);
            Assert.AreEqual(0.0f, linear[0].inTangent);
            Assert.AreEqual(2.0f, linear[1].inTangent, 1e-6f);
            Assert.AreEqual(3.0f, linear.Evaluate(1.0f), 1e-5f);

            var ease = AnimationCurve.EaseInOut(0, 0, 1, 1);
            Assert.AreEqual(0.0f, ease[0].outTangent);
            Assert.AreEqual(0.0f, ease[1].inTangent);
            Assert.AreEqual(0.5f, ease.Evaluate(0.5f), 1e-5f);
            Assert.Less(ease.Evaluate(0.1f), 0.1f, "eases in");
        }
    }
}
