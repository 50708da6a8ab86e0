using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The player's knock-out: the continue panel offers to go on. A continue
// puts the racer back on the road where it stopped; anything else (declined,
// the countdown run out, or no panel to show) ends the race with the player
// placed behind every racer still riding and goes to the results, so a
// knock-out never leaves the race waiting. Once the player has continued in
// a race, a later knock-out offers the quick continue when the level holds
// one: the price again under a countdown, without the video offer and the
// racer preview, over the continue offer screen, which counts a paid
// continue back in.
public partial class AssetSetLoader
{
    // A continued racer rides protected this long, so it breaks through
    // the barrier it stopped at instead of being knocked out again.
    public const float ContinueProtectionSeconds = 2f;

    // The continue panel the knock-out opens (a prefab of the level); when
    // unset the panel is loaded from the resources.
    public GameObject continuePanel;
    // The quick continue a knock-out after a continue opens (a prefab of the
    // level); when unset every knock-out opens the continue panel.
    public GameObject quickContinuePanel;
    bool continueOffered;
    int continuesTaken;
    bool pausedBeforeKnockOut;

    // The level keeps no knocked-out computer racers of its own: the racer's
    // knock-out routine does all there is for them.
    public void OnRacerKnockedOut(GameObject racer)
    {
        if (racer == null || !racer.CompareTag(RacerTags.PlayerTag) || continueOffered || !isRacing)
            return;
        continueOffered = true;
        StartCoroutine(OfferContinue(racer));
    }

    IEnumerator OfferContinue(GameObject racer)
    {
        pausedBeforeKnockOut = RaceSession.isPausedGlobal;
        RaceSession.isPausedGlobal = true;
        bool quick = continuesTaken > 0 && quickContinuePanel != null;
        ContinueOfferScreen offer = quick ? ShowContinueOffer() : null;
        PopupDescriptor request = quick ? OpenQuickContinue() : new ContinuePanelRequest(continuePanel);
        object shown = ScreenPopups.Open(request);
        if (shown != null)
            yield return shown;
        if (LeftByOffer(offer))
            yield break;
        if (request.result == 1 && racer != null)
        {
            if (quick && Session != null)
                Session.CommitStoredContinue();
            ++continuesTaken;
            if (offer != null)
            {
                HoldKnockedOut(racer);
                yield return StartCoroutine(CountBackIn(offer));
                CloseContinueOffer(offer, true);
            }
        }
        continueOffered = false;
        if (request.result == 1 && racer != null)
        {
            RaceSession.isPausedGlobal = pausedBeforeKnockOut;
            Debug.Log("AssetSetLoader: the race goes on after a continue");
            ContinueRacer(racer);
        }
        else
        {
            CloseContinueOffer(offer, false);
            RaceSession.isPausedGlobal = pausedBeforeKnockOut;
            EndKnockedOut(racer);
        }
    }

    // The quick continue shows the price the session asks; it asks for this
    // continue's price before the panel opens.
    PopupDescriptor OpenQuickContinue()
    {
        if (Session != null)
            Session.ComputeContinueCost();
        return new QuickContinuePanelRequest(quickContinuePanel);
    }

    // A continued racer is not knocked out after all, however long the
    // countdown before it rides on.
    static void HoldKnockedOut(GameObject racer)
    {
        var controller = racer.GetComponent<RacerController>();
        if (controller != null)
            controller.StopCoroutine(RacerController.KnockOutRoutineName);
    }

    void ContinueRacer(GameObject racer)
    {
        var controller = racer.GetComponent<RacerController>();
        if (controller != null)
        {
            // Its steering stays on: the knock-out routine held while the panel paused the race.
            controller.StopCoroutine(RacerController.KnockOutRoutineName);
            if (controller.stats != null)
                controller.stats.RefreshStats();
            controller.StartInvulnerability(RacerController.HitProtection, ContinueProtectionSeconds);
        }
        var follower = RaceServices.FindFollower(racer) as SplineFollower;
        if (follower != null && Session != null)
            follower.ResetSpeed(Session.GetTutorialOrTableValue(), false);
        EventBus.Broadcast(EventDrivenBehaviour.OwnerInputEnabledEvent, racer, true);
        EventBus.Broadcast(RaceSession.RacingBegins);
    }

    // Behind every other racer still in the race: they can still finish, the
    // knocked-out player cannot. The podium ranks them ahead of the player:
    // those over the line first, then the others by their progress. The
    // player, stopped as a finished racer is, never reaches the finish line,
    // so the race ends once, and its score stays the one the results and the
    // record show: a racer still pushed about would count distance on.
    void EndKnockedOut(GameObject player)
    {
        ILaneFollower follower = player != null ? RaceServices.FindFollower(player) : null;
        if (follower != null)
            follower.Stopped = true;
        var line = Object.FindObjectOfType(typeof(FinishLine)) as FinishLine;
        var ahead = new List<GameObject>();
        if (line != null)
            ahead.AddRange(line.passedRacers);
        var riding = new List<GameObject>();
        for (int i = 0; i < SelectionController.activeCount; ++i)
        {
            GameObject racer = GetRacer(i);
            if (racer != null && racer != player && racer.activeInHierarchy && !ahead.Contains(racer))
                riding.Add(racer);
        }
        riding.Sort((a, b) => GetProgressOf(b).CompareTo(GetProgressOf(a)));
        ahead.AddRange(riding);
        int place = ahead.Count + 1;
        Debug.Log("AssetSetLoader: no continue; the race ends with the player placed " + place);
        EndRaceKnockedOut(place, ahead);
    }
}
