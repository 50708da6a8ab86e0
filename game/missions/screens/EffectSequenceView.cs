using System.Collections;
using OrvexEngine;

// Plays effect records, one at a time as its callers ask.
public class EffectSequenceView : MonoBehaviour
{
    public const string StartSequence = "effect_start";
    public const string EndSequence = "effect_end";
    public const string FollowSequence = "effect_follow";

    public EffectRecord current;

    public Coroutine StartPlay(EffectRecord record)
    {
        return StartCoroutine(Play(record));
    }

    IEnumerator Play(EffectRecord record)
    {
        if (record != null)
        {
            record.playing = true;
            current = record;
            if (record.mainPlayer != null)
            {
                record.mainPlayer.gameObject.SetActive(true);
                yield return record.mainPlayer.PlayByName(StartSequence, false);
            }
            if (record.particles != null)
                record.particles.Play();
            if (record.showObject != null)
                record.showObject.SetActive(true);
            if (record.hidePart != null)
                record.hidePart.gameObject.SetActive(false);
            if (record.mainPlayer != null)
                yield return record.mainPlayer.PlayByName(EndSequence, false);
            if (record.followPlayer != null)
                yield return record.followPlayer.PlayByName(FollowSequence, false);
            if (record.finalObject != null)
                record.finalObject.SetActive(true);
            if (record.mainPlayer != null)
                record.mainPlayer.gameObject.SetActive(false);
            Debug.Log("EffectSequenceView: effect played");
        }
        current = null;
    }
}
