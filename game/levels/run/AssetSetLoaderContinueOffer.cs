using System.Collections;
using OrvexEngine;

// The continue offer screen behind the quick continue: shown with it, it
// holds the race and keeps its ad placement up while the player decides,
// and after a paid quick continue it counts the racer back in (3, 2, 1),
// its countdown letting the race go again. Any other outcome takes it down
// with the panel and lets the race go as it was, to its placed end. When
// the player gives the race up on the screen itself, the screen takes the
// race to its end and the quick continue goes unanswered.
public partial class AssetSetLoader
{
    // A prefab of the level; when unset the quick continue shows alone.
    public GameObject continueOfferScreen;
    // Where the screen is laid out, and its distance behind the popups there.
    public Transform continueOfferParent;
    public float continueOfferDepth = 200f;
    bool pausedBeforeOffer;

    ContinueOfferScreen ShowContinueOffer()
    {
        if (continueOfferScreen == null)
            return null;
        var made = Instantiate(continueOfferScreen) as GameObject;
        ContinueOfferScreen screen = made != null ? made.GetComponent<ContinueOfferScreen>() : null;
        if (screen == null)
        {
            Debug.LogError("AssetSetLoader: " + continueOfferScreen.name + " gives no continue offer screen");
            if (made != null)
                Destroy(made);
            return null;
        }
        made.transform.parent = continueOfferParent != null ? continueOfferParent : transform;
        made.transform.localPosition = new Vector3(0f, 0f, continueOfferDepth);
        pausedBeforeOffer = RaceSession.isPausedGlobal;
        RaceSession.isPausedGlobal = true;
        EventBus.AddListener(RaceSession.RaceOverEvent, screen, p => CloseQuickContinueFor(screen));
        screen.Show();
        return screen;
    }

    static void CloseQuickContinueFor(ContinueOfferScreen screen)
    {
        if (screen == null || !screen.IsLeaving)
            return;
        var panel = Object.FindObjectOfType(typeof(QuickContinuePanel)) as QuickContinuePanel;
        if (panel != null)
            panel.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
    }

    // The screen that leaves the race carries it to its end: the level
    // neither ends it again nor takes the screen down under its routine.
    bool LeftByOffer(ContinueOfferScreen screen)
    {
        if (screen == null || !screen.IsLeaving)
            return false;
        continueOffered = false;
        Debug.Log("AssetSetLoader: the race is left on the continue offer screen");
        return true;
    }

    IEnumerator CountBackIn(ContinueOfferScreen screen)
    {
        yield return screen.StartCoroutine(screen.ResumeRoutine());
    }

    // The screen goes; unless its countdown let the race go, the race goes
    // on as it was before the screen held it.
    void CloseContinueOffer(ContinueOfferScreen screen, bool countedIn)
    {
        if (screen == null)
            return;
        if (!countedIn)
            RaceSession.isPausedGlobal = pausedBeforeOffer;
        Destroy(screen.gameObject);
    }
}
