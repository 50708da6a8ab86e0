using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Beside its mixer tap. Listens at the mixer's output when the music option changes: logs how
    // loud the mixer was just before and, once the button's click has played
    // out, how loud it is after ("sample-mixer music off: loud before, silent
    // after"). The waits keep the game's clock, as the mixer does (headless
    // it mixes the frame's step in each frame).
    public sealed class SampleMusicSilence : MonoBehaviour
    {
        const float Silent = 0.0005f;
        const float ClickSeconds = 0.4f;
        const float MixerWaitSeconds = 5.0f;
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
            float clickEnds = Time.unscaledTime + ClickSeconds;
            while (Time.unscaledTime < clickEnds)
                yield return null;
            tap.Reset();
            float givenUp = Time.unscaledTime + MixerWaitSeconds;
            while (tap.Blocks < FreshBlocks && Time.unscaledTime < givenUp)
                yield return null;
            Debug.Log("sample-mixer music " + (on ? "on" : "off") + ": " + Loudness(before) + " before, " +
                      (tap.Blocks < FreshBlocks ? "no output" : Loudness(tap.RecentPeak)) + " after");
        }

        static string Loudness(float peak)
        {
            return peak <= Silent ? "silent" : "loud";
        }
    }
}
