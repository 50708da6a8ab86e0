using System.Collections;
using System.Diagnostics;
using OrvexEngine;
using Debug = OrvexEngine.Debug;

namespace Sample
{
    // Beside its mixer tap. Listens at the mixer's output when the music option changes: logs how
    // loud the mixer was just before and, once the button's click has played
    // out, how loud it is after ("sample-mixer music off: loud before, silent
    // after"). The mixer runs in real time and the frames as fast as they
    // can, so the frames wait for its blocks.
    public sealed class SampleMusicSilence : MonoBehaviour
    {
        const float Silent = 0.0005f;
        const double ClickSeconds = 0.4;
        const double MixerWaitSeconds = 5.0;
        const int FreshBlocks = 8;
        SampleMixerTap tap;
        int musicOption = -1;

        public void Start()
        {
            tap = GetComponent<SampleMixerTap>();
            musicOption = SaveManager.Options.OptionA;
        }

        public void Update()
        {
            if (tap == null || SaveManager.Options.OptionA == musicOption)
                return;
            musicOption = SaveManager.Options.OptionA;
            StartCoroutine(Measure(musicOption == 1, tap.RecentPeak));
        }

        IEnumerator Measure(bool on, float before)
        {
            Stopwatch clock = Stopwatch.StartNew();
            while (clock.Elapsed.TotalSeconds < ClickSeconds)
                yield return Pause();
            tap.Reset();
            clock = Stopwatch.StartNew();
            while (tap.Blocks < FreshBlocks && clock.Elapsed.TotalSeconds < MixerWaitSeconds)
                yield return Pause();
            Debug.Log("sample-mixer music " + (on ? "on" : "off") + ": " + Loudness(before) + " before, " +
                      (tap.Blocks < FreshBlocks ? "no output" : Loudness(tap.RecentPeak)) + " after");
        }

        static object Pause()
        {
            System.Threading.Thread.Sleep(20);
            return null;
        }

        static string Loudness(float peak)
        {
            return peak <= Silent ? "silent" : "loud";
        }

    }
}
