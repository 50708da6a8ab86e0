using System;
using System.Collections.Generic;
using System.Threading;

// Script filters the audio tests put on game objects.
namespace OrvexEngine.Tests
{
    // What a filter saw of the blocks that reached it.
    public class FilterRecord
    {
        public int Blocks;
        public int LastLength;
        public int LastChannels;
        public float LargestInput;
        public readonly List<int> ThreadIds = new List<int>();
    }

    public class ZeroingFilter : MonoBehaviour
    {
        public readonly FilterRecord Record = new FilterRecord();

        void OnAudioFilterRead(float[] data, int channels)
        {
            lock (Record)
            {
                Record.Blocks++;
                Record.LastLength = data.Length;
                Record.LastChannels = channels;
                foreach (float sample in data)
                    Record.LargestInput = Math.Max(Record.LargestInput, Math.Abs(sample));
                int thread = Thread.CurrentThread.ManagedThreadId;
                if (!Record.ThreadIds.Contains(thread))
                    Record.ThreadIds.Add(thread);
            }
            Array.Clear(data, 0, data.Length);
        }
    }

    public class ThrowingFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            Array.Clear(data, 0, data.Length);
            throw new InvalidOperationException("filter failed");
        }
    }

    // Makes its own sound: a constant level on every sample.
    public class ConstantFilter : MonoBehaviour
    {
        public float Level = 0.25f;

        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; ++i)
                data[i] = Level;
        }
    }

    // A reader callback that continues a ramp from wherever the clip is.
    public class RampReader
    {
        public int Position;
        public int Calls;
        public readonly List<int> SetPositions = new List<int>();
        readonly int m_Length;

        public RampReader(int length)
        {
            m_Length = length;
        }

        public static float ValueAt(int frame, int length)
        {
            return 0.5f * (frame + 1) / length;
        }

        public void Read(float[] data)
        {
            Calls++;
            for (int i = 0; i < data.Length; ++i, ++Position)
                data[i] = Position < m_Length ? ValueAt(Position, m_Length) : 0.0f;
        }

        public void SetPosition(int position)
        {
            SetPositions.Add(position);
            Position = position;
        }
    }
}
