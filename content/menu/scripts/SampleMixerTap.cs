using System;
using OrvexEngine;

namespace Sample
{
    // On the listener: the loudest sample of each of the mixer's last blocks,
    // and how many blocks came since the last reset. Written on the mixer's
    // thread, read on the main one.
    public sealed class SampleMixerTap : MonoBehaviour
    {
        const int Kept = 16;
        readonly object guard = new object();
        readonly float[] peaks = new float[Kept];
        int next;
        int blocks;

        void OnAudioFilterRead(float[] data, int channels)
        {
            float loudest = 0f;
            foreach (float sample in data)
                loudest = Math.Max(loudest, Math.Abs(sample));
            lock (guard)
            {
                peaks[next] = loudest;
                next = (next + 1) % Kept;
                ++blocks;
            }
        }

        // The loudest of the kept blocks.
        public float RecentPeak
        {
            get
            {
                lock (guard)
                {
                    float loudest = 0f;
                    foreach (float peak in peaks)
                        loudest = Math.Max(loudest, peak);
                    return loudest;
                }
            }
        }

        public int Blocks
        {
            get { lock (guard) return blocks; }
        }

        public void Reset()
        {
            lock (guard)
            {
                Array.Clear(peaks, 0, Kept);
                blocks = 0;
            }
        }
    }
}
