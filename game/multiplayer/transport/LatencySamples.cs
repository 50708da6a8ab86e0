// The latest latency samples of a peer clock, newest first, at most
// Capacity of them, and their mean.
public class LatencySamples
{
    public const int Capacity = 100;

    readonly float[] samples = new float[Capacity];

    public int Count { get; private set; }
    public float Mean { get; private set; }

    // Every held sample moves one place back; the oldest falls out once
    // Capacity are held.
    public void Add(float sample)
    {
        for (int i = Capacity - 1; i > 0; --i)
            samples[i] = samples[i - 1];
        samples[0] = sample;
        if (Count < Capacity)
            ++Count;
        float sum = 0f;
        for (int i = 0; i < Count; ++i)
            sum += samples[i];
        Mean = sum / Count;
    }

    public void Clear()
    {
        System.Array.Clear(samples, 0, Capacity);
        Count = 0;
        Mean = 0f;
    }
}
