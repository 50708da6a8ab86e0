using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Fires the events of timed offers when they fall due (the main menu asks
// for a pass) and restores their saved due times once they are loaded.
public sealed class TimedOfferManager : SingletonBehaviour<TimedOfferManager>
{
    // Payload: the number of offers fired in a pass.
    public const string OffersFiredEvent = "TimedOffersFired";

    public List<TimedOffer> offers = new List<TimedOffer>();
    // Set once the offers are loaded; the routines wait for it.
    public bool ready;
    public bool repeatInEditor;

    public Coroutine StartRefresh()
    {
        return StartCoroutine(RefreshOffers());
    }

    public IEnumerator RefreshOffers()
    {
        while (!ready)
            yield return new WaitForFixedUpdate();
        do
        {
            int fired = 0;
            foreach (TimedOffer offer in offers.ToArray())
            {
                if (!offer.IsDue())
                    continue;
                if (!string.IsNullOrEmpty(offer.eventName))
                    EventBus.Broadcast(offer.eventName, offer);
                if (offer.rearm)
                    Rearm(offer, false);
                ++fired;
                yield return new WaitForFixedUpdate();
            }
            if (fired > 0)
                EventBus.Broadcast(OffersFiredEvent, fired);
            if (!(Application.isEditor && repeatInEditor && fired > 0))
                break;
        } while (true);
        yield return new WaitForFixedUpdate();
    }

    // The next due time one interval from now; with force also for an offer
    // that is not re-armed.
    public void Rearm(TimedOffer offer, bool force)
    {
        if (!offer.rearm && !force)
            return;
        offer.dueTime = GameClock.Now() + offer.interval;
        Debug.Log("Timed offers: " + offer.name + " due again at " + offer.dueTime.ToString("u"));
        SaveManager.Save();
    }

    // Saved names without an offer are left out.
    public IEnumerator ApplySavedDueTimes(List<string> names, List<DateTime> dueTimes)
    {
        while (!ready)
            yield return new WaitForFixedUpdate();
        int count = Math.Min(names.Count, dueTimes.Count);
        for (int i = 0; i < count; ++i)
        {
            foreach (TimedOffer offer in offers)
            {
                if (offer.name == names[i])
                    offer.dueTime = dueTimes[i];
            }
        }
    }
}
