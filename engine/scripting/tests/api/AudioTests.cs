using System;
using System.Collections.Generic;
using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The audio script interface, script filters and script-fed clips, mixed
    // offline: nothing reaches the mixer's output until a test renders it.
    [TestFixture]
    public class AudioTests
    {
        const float kFrame = 0.02f;
        const int kRate = 44100;
        readonly List<GameObject> m_Created = new List<GameObject>();
        readonly List<AudioClip> m_Clips = new List<AudioClip>();

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (GameObject gameObject in m_Created)
                Object.Destroy(gameObject);
            foreach (AudioClip clip in m_Clips)
                Object.Destroy(clip);
            m_Created.Clear();
            m_Clips.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
        }

        // A looping mono sine of amplitude 0.5, filled through SetData.
        AudioClip Tone()
        {
            AudioClip clip = AudioClip.Create("tone", kRate, 1, kRate, false, false);
            var samples = new float[kRate];
            for (int i = 0; i < samples.Length; ++i)
                samples[i] = 0.5f * (float)Math.Sin(2 * Math.PI * 441 * i / kRate);
            clip.SetData(samples, 0);
            m_Clips.Add(clip);
            return clip;
        }

        // An audio source that does not play on its own, on a new game object.
        AudioSource Source(string name, AudioClip clip)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            LogProbe.LogStart();
            AudioSource source = gameObject.AddComponent<AudioSource>();
            LogProbe.LogStop();
            source.playOnAwake = false;
            source.clip = clip;
            source.loop = true;
            return source;
        }

        static float Peak(float[] samples)
        {
            float peak = 0;
            foreach (float sample in samples)
                peak = Math.Max(peak, Math.Abs(sample));
            return peak;
        }

        static int FirstSounding(float[] stereo)
        {
            for (int frame = 0; frame < stereo.Length / 2; ++frame)
                if (stereo[frame * 2] != 0.0f)
                    return frame;
            return -1;
        }

        [Test]
        public void SettingsReportTheMixersFormat()
        {
            Assert.AreEqual(kRate, AudioSettings.outputSampleRate);
            Assert.AreEqual(AudioSpeakerMode.Stereo, AudioSettings.speakerMode);
        }

        [Test]
        public void OnAudioFilterReadThatZeroesItsBlockGivesSilence()
        {
            AudioSource source = Source("zeroed", Tone());
            ZeroingFilter filter = source.gameObject.AddComponent<ZeroingFilter>();
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);

            float[] output = AudioProbe.AudioRender(4096);
            Assert.AreEqual(0.0f, Peak(output));
            Assert.GreaterOrEqual(filter.Record.Blocks, 4);
            Assert.AreEqual(2048, filter.Record.LastLength, "a stereo block of 1024 frames");
            Assert.AreEqual(2, filter.Record.LastChannels);
            Assert.Greater(filter.Record.LargestInput, 0.4f, "the tone reached the script");
        }

        [Test]
        public void ADisabledScriptFilterIsNotCalledAndLetsTheSoundThrough()
        {
            AudioSource source = Source("disabled", Tone());
            ZeroingFilter filter = source.gameObject.AddComponent<ZeroingFilter>();
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);
            AudioProbe.AudioRender(1024);
            int blocks = filter.Record.Blocks;
            Assert.Greater(blocks, 0);

            filter.enabled = false;
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.Greater(Peak(AudioProbe.AudioRender(4096)), 0.4f);
            Assert.AreEqual(blocks, filter.Record.Blocks);

            filter.enabled = true;
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.AreEqual(0.0f, Peak(AudioProbe.AudioRender(4096)));
        }

        [Test]
        public void AFilterRunsOnTheMixersThreadAttachedForTheCall()
        {
            AudioSource source = Source("threaded", Tone());
            ZeroingFilter filter = source.gameObject.AddComponent<ZeroingFilter>();
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);

            float[] output = AudioProbe.AudioRenderOnThread(4096);
            Assert.AreEqual(0.0f, Peak(output));
            Assert.AreEqual(4, filter.Record.Blocks);
            Assert.IsFalse(filter.Record.ThreadIds.Contains(Thread.CurrentThread.ManagedThreadId));
            // Attached and detached again for every block: the main thread still mixes as before.
            Assert.AreEqual(0.0f, Peak(AudioProbe.AudioRender(2048)));
        }

        [Test]
        public void AThrowingFilterIsLoggedOncePerBlockAndWritesNothing()
        {
            AudioSource source = Source("throwing", Tone());
            source.gameObject.AddComponent<ThrowingFilter>();
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);

            LogProbe.LogStart();
            float[] output = AudioProbe.AudioRender(2048);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("filter failed", LogProbe.LogEntryMessage(0));
            Assert.Greater(Peak(output), 0.4f, "the block goes on as it came in");
        }

        [Test]
        public void AFilterPlaysAsTheSoundOfASourceWithoutAClipUntilItIsDestroyed()
        {
            AudioSource source = Source("generator", null);
            ConstantFilter filter = source.gameObject.AddComponent<ConstantFilter>();
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.IsTrue(source.isPlaying);
            Assert.Greater(Peak(AudioProbe.AudioRender(2048)), 0.0f);

            Object.Destroy(filter);
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.IsFalse(source.isPlaying, "destroying the filter stops the source playing its unit");
            Assert.AreEqual(0.0f, Peak(AudioProbe.AudioRender(2048)));
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AScriptFedClipsRampComesOutUnchanged(bool stream)
        {
            const int length = 20000;
            var reader = new RampReader(length);
            AudioClip clip = AudioClip.Create("ramp", length, 1, kRate, false, stream, reader.Read, reader.SetPosition);
            m_Clips.Add(clip);
            Assert.AreEqual(length, clip.samples);
            Assert.AreEqual(1, clip.channels);
            Assert.AreEqual(kRate, clip.frequency);
            Assert.IsTrue(clip.isReadyToPlay);

            AudioSource source = Source("ramp", clip);
            source.loop = false;
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);
            float[] output = AudioProbe.AudioRender(length + 2048);

            int first = FirstSounding(output);
            Assert.GreaterOrEqual(first, 0);
            for (int i = 0; i < length; ++i)
            {
                float expected = RampReader.ValueAt(i, length);
                Assert.AreEqual(expected, output[(first + i) * 2], 1e-7f, "left, frame " + i);
                Assert.AreEqual(expected, output[(first + i) * 2 + 1], 1e-7f, "right, frame " + i);
            }
            Assert.AreEqual(0.0f, output[(first + length) * 2], "the clip ends after its length");
            Assert.Greater(reader.Calls, 0);
        }

        [Test]
        public void SetDataRefusesABadOffsetOrAnEmptyArray()
        {
            AudioClip clip = AudioClip.Create("data", 1000, 1, kRate, false, false);
            m_Clips.Add(clip);
            var bad = Assert.Throws<ArgumentException>(() => clip.SetData(new float[10], 1000));
            Assert.AreEqual("AudioClip.SetData failed; invalid offsetSamples", bad.Message);
            bad = Assert.Throws<ArgumentException>(() => clip.SetData(new float[10], -1));
            Assert.AreEqual("AudioClip.SetData failed; invalid offsetSamples", bad.Message);
            bad = Assert.Throws<ArgumentException>(() => clip.SetData(new float[0], 0));
            Assert.AreEqual("AudioClip.SetData failed; invalid data", bad.Message);

            var samples = new float[] { 0.25f, -0.5f, 0.75f };
            clip.SetData(samples, 10);
            var back = new float[3];
            clip.GetData(back, 10);
            CollectionAssert.AreEqual(samples, back);
        }

        [Test]
        public void CreateRefusesAClipWithoutSamples()
        {
            int clips = Resources.FindObjectsOfTypeAll(typeof(AudioClip)).Length;
            var empty = Assert.Throws<ArgumentException>(() => AudioClip.Create("empty", 0, 1, kRate, false, false));
            var mute = Assert.Throws<ArgumentException>(() => AudioClip.Create("mute", 10, 0, kRate, false, false));
            var still = Assert.Throws<ArgumentException>(() => AudioClip.Create("still", 10, 1, 0, false, false));
            Assert.AreNotEqual(empty.Message, mute.Message);
            Assert.AreNotEqual(mute.Message, still.Message);
            Assert.Throws<NullReferenceException>(() => AudioClip.Create(null, 10, 1, kRate, false, false));
            Assert.AreEqual(clips, Resources.FindObjectsOfTypeAll(typeof(AudioClip)).Length, "no native clip is left");
        }

        [TestCase(float.NaN, "Attempt to set pitch to NaN value from script ignored!")]
        [TestCase(float.PositiveInfinity, "Attempt to set pitch to infinite value from script ignored!")]
        [TestCase(float.NegativeInfinity, "Attempt to set pitch to infinite value from script ignored!")]
        public void AScriptPitchThatIsNotFiniteIsRefused(float pitch, string message)
        {
            AudioSource source = Source("pitch", null);
            LogProbe.LogStart();
            source.pitch = pitch;
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(message, LogProbe.LogEntryMessage(0));
            Assert.AreEqual(source.GetInstanceID(), LogProbe.LogEntryInstanceID(0));
        }

        [Test]
        public void PlayWithASampleDelayWarnsOnce()
        {
            AudioSource source = Source("delayed", Tone());
            LogProbe.LogStart();
            source.Play(44100);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            LogProbe.LogEntryMessage(0));
            LoopProbe.LoopRunFrames(1, kFrame);
            // Starts one second of output after the audio update.
            float[] early = AudioProbe.AudioRender(kRate - 2048);
            Assert.AreEqual(0.0f, Peak(early));
            Assert.Greater(Peak(AudioProbe.AudioRender(4096)), 0.4f);
        }

        [Test]
        public void PlayDelayedWithANegativeDelayPlaysAtOnce()
        {
            AudioSource source = Source("at once", Tone());
            source.PlayDelayed(-1.0f);
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.Greater(Peak(AudioProbe.AudioRender(1024)), 0.4f);
        }

        [Test]
        public void VolumesAndClipsGoThroughToTheNativeObjects()
        {
            AudioClip tone = Tone();
            AudioSource source = Source("volume", tone);
            source.volume = 0.5f;
            Assert.AreEqual(0.5f, source.volume);
            source.volume = 3.0f;
            Assert.AreEqual(1.0f, source.volume, "clamped by the source");
            Assert.AreSame(tone, source.clip);
            source.clip = null;
            Assert.IsNull(source.clip);

            float listener = AudioListener.volume;
            AudioListener.volume = 0.25f;
            Assert.AreEqual(0.25f, AudioListener.volume);
            AudioListener.volume = listener;
        }

        [Test]
        public void CallsOnADestroyedSourceRaiseAndADestroyedClipIsIgnored()
        {
            AudioSource source = Source("gone", Tone());
            AudioClip clip = Tone();
            Object.Destroy(clip);
            LoopProbe.LoopRunFrames(1, kFrame);
            source.PlayOneShot(clip, 1.0f);
            Assert.IsFalse(source.isPlaying);

            Object.Destroy(source);
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.Throws<NullReferenceException>(() => source.Play());
            Assert.Throws<NullReferenceException>(() => source.volume = 1.0f);
            Assert.Throws<NullReferenceException>(() => { bool playing = source.isPlaying; });
            Assert.Throws<NullReferenceException>(() => { float length = clip.length; });
        }

        static float PeakOfChannel(float[] stereo, int channel)
        {
            float peak = 0;
            for (int i = channel; i < stereo.Length; i += 2)
                peak = Math.Max(peak, Math.Abs(stereo[i]));
            return peak;
        }

        [Test]
        public void PanStopAndTheDistanceSettersReachTheSource()
        {
            AudioSource source = Source("panned", Tone());
            source.pan = -1.0f;
            source.dopplerLevel = 0.0f;
            source.maxDistance = 50.0f;
            source.rolloffMode = AudioRolloffMode.Linear;
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);
            float[] stereo = AudioProbe.AudioRender(1024);
            Assert.Greater(PeakOfChannel(stereo, 0), 0.3f, "left");
            Assert.Less(PeakOfChannel(stereo, 1), 0.05f, "right, panned away");

            source.Stop();
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.IsFalse(source.isPlaying);
            Assert.AreEqual(0.0f, Peak(AudioProbe.AudioRender(1024)), "stopped");
        }

        [Test]
        public void AHighPassFilterCutsTheLowToneUntilTheSourceBypassesEffects()
        {
            AudioSource source = Source("filtered", Tone());
            var filter = source.gameObject.AddComponent<AudioHighPassFilter>();
            filter.cutoffFrequency = 20000.0f;
            Assert.AreEqual(20000.0f, filter.cutoffFrequency);
            source.Play();
            LoopProbe.LoopRunFrames(1, kFrame);
            AudioProbe.AudioRender(2048);
            Assert.Less(Peak(AudioProbe.AudioRender(1024)), 0.1f, "a 441 Hz tone under a 20 kHz high pass");

            source.bypassEffects = true;
            LoopProbe.LoopRunFrames(1, kFrame);
            AudioProbe.AudioRender(1024);
            Assert.Greater(Peak(AudioProbe.AudioRender(1024)), 0.4f, "the filter bypassed");
        }
    }
}
