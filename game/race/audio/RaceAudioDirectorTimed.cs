using System.Collections;
using OrvexEngine;

// Sounds played over time: a tick series that speeds up and ends in a lower
// final sound at an object, and a sound in two parts. Both are started by
// their method names and keep their timing with the sound option off.
public partial class RaceAudioDirector
{
    public const string TickSequenceRoutine = "PlayTickSequence";
    public const string TwoPartSoundRoutine = "PlayTwoPartSound";
    public const string TickKey = "tick";
    public const string TickFinalKey = "tick_final";
    public const string TwoPartFirstKey = "two_part_first";
    public const string TwoPartSecondKey = "two_part_second";
    public const float TickVolume = 0.6f;
    public const float TickFinalVolume = 0.8f;
    public const float TwoPartGap = 0.5f;
    // The waits after each of the six ticks: 1.95 s from the first to the final sound.
    static readonly float[] TickGaps = { 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.2f };

    public IEnumerator CreateTickSequence(GameObject target)
    {
        return PlayTickSequence(target);
    }

    // An object destroyed during the series ends it without a further sound.
    IEnumerator PlayTickSequence(GameObject target)
    {
        foreach (float gap in TickGaps)
        {
            if (target == null)
                yield break;
            PlayAt(TickKey, target, false, 0f, emitterRange, SemitonePitch(4f), 0f, TickVolume);
            yield return new WaitForSeconds(gap);
        }
        if (target != null)
            PlayAt(TickFinalKey, target, false, 0f, emitterRange, SemitonePitch(-2f), 0f, TickFinalVolume);
    }

    public IEnumerator CreateTwoPartSound()
    {
        return PlayTwoPartSound();
    }

    IEnumerator PlayTwoPartSound()
    {
        PlaySound(TwoPartFirstKey);
        yield return new WaitForSeconds(TwoPartGap);
        PlaySound(TwoPartSecondKey);
    }
}
