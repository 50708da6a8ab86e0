using System.Collections;
using OrvexEngine;

// The rider choice's needs as the game answers them: the emblem colour and
// the rider cards of the rider's registered track object, the rider popup
// of a rider the player cannot ride, and the way on through the race session's restart
// into the menu. The free offer is the shop's: an open offers section makes
// its free coin widgets free. The start-up lets the choice go on once the
// race's start-up data is no longer pending.
public sealed class GameRiderChoiceServices : IRiderChoiceServices
{
    public void ShowEmblem(RiderChoicePanel panel, string riderId)
    {
        TrackObject emblem = TrackObject.FindRegistered(riderId);
        if (panel == null || emblem == null)
            return;
        if (panel.emblemSprite != null)
            panel.emblemSprite.Color = emblem.tint;
        // The cards only show the group's riders; choosing goes through the panel.
        if (panel.riderViews != null)
            panel.riderViews.Fill(emblem.itemIds, null, null, null);
    }

    public void ApplyFreeOffer(RiderChoicePanel panel)
    {
        EventBus.Broadcast(ShopScreen.FreeOfferEvent);
    }

    public bool StartupAllows
    {
        get { return !RaceSession.startupPending; }
    }

    public IEnumerator LoadNextScene()
    {
        if (!SingletonBehaviour<RaceSession>.Exists)
            yield break;
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        yield return session.StartCoroutine(session.RestartLevel(false));
    }

    public PopupDescriptor LockedRiderRequest(string riderId)
    {
        return new RiderInfoPopupRequest(riderId, null);
    }
}
