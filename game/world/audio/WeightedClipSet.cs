using System.Collections.Generic;
using OrvexEngine;

// An emitter that picks its sound at random by weight, and its delay at
// random up to delayMax; the drawn delay is kept, so it only grows.
public class WeightedClipSet : SoundEmitter
{
    public List<int> soundIds = new List<int>();
    public List<float> weights = new List<float>();
    public float delayMax;

    public override void Play()
    {
        if (soundIds.Count == 0)
            return;
        float sum = 0f;
        foreach (float weight in weights)
            sum += weight;
        float r = Random.Range(0f, sum);
        for (int i = 0; i < soundIds.Count && i < weights.Count; ++i)
        {
            r -= weights[i];
            // A zero weight never takes a draw, even one that lands on its bound.
            if (r <= 0f && weights[i] > 0f)
            {
                soundId = soundIds[i];
                break;
            }
        }
        if (delay < delayMax)
            delay = Random.Range(delay, delayMax);
        base.Play();
    }

    public override void Stop()
    {
        base.Stop();
    }
}
