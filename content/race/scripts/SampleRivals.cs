using OrvexEngine;

namespace Sample
{
    // Beside the game's rival racer pool: run on its own, the race has no
    // text pack, so the rival replacements it ships go into the preferences
    // when they hold none, before the pool reads them at its start.
    public class SampleRivals : MonoBehaviour
    {
        public TextAsset replacements;

        public void Awake()
        {
            if (replacements != null && string.IsNullOrEmpty(GameUtility.GetPrefString(RivalRacerPool.ReplacementsKey)))
                GameUtility.SetPrefString(RivalRacerPool.ReplacementsKey, replacements.text);
        }
    }
}
