using System;
using OrvexEngine;

namespace Sample
{
    // On the listener: the loudest sample the mixer has put out since the
    // last reset. Written on the mixer's thread, read on the main one.
    public class MixerProbe : MonoBehaviour
    {
        readonly object guard = new object();
        float peak;
        int blocks;

        void OnAudioFilterRead(float[] data, int channels)
        {
            float loudest = 0f;
            foreach (float sample in data)
                loudest = Math.Max(loudest, Math.Abs(sample));
            lock (guard)
            {
                peak = Math.Max(peak, loudest);
                ++blocks;
            }
        }

        public void Reset()
        {
            lock (guard)
            {
                peak = 0f;
                blocks = 0;
            }
        }

        public float Peak
        {
            get { lock (guard) return peak; }
        }

        public int Blocks
        {
            get { lock (guard) return blocks; }
        }
    }
}
