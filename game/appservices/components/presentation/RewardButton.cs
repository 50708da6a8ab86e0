using System.Collections;
using OrvexEngine;

// Shows or hides its object once, at start, by the tier the race session
// reports: at one tier only (exactTier) or from a tier upward (below tier 2
// for selector -1).
public class RewardButton : BaseBehaviour
{
    public bool exactTier;
    public int tierSelector;

    public override void Start()
    {
        base.Start();
        StartCoroutine(VisibilityRoutine());
    }

    public IEnumerator VisibilityRoutine()
    {
        while (!(SceneRaceLink.SessionExists() && SceneRaceLink.DataReady()))
            yield return new WaitForEndOfFrame();
        CachedGameObject.SetActive(IsShown(exactTier, tierSelector, SceneRaceLink.Tier()));
    }

    public static bool IsShown(bool exact, int selector, int tier)
    {
        if (selector < -1 || selector > 1)
            return false;
        if (exact)
            return tier == selector + 2;
        return selector == -1 ? tier < 2 : tier >= selector + 2;
    }
}
