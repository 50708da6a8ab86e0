using System.Collections;
using OrvexEngine;

// Brings the race level up behind the loading curtain: switches the tile set
// when the saved level needs another one, waits for its parts, then fades
// the curtain out. Also fades the overlay curtain in and out for callers.
// The curtain never stays up: every way out of a switch takes it down.
public partial class RaceLevelLoader : BaseBehaviour
{
    // no payload
    public const string LevelLoadedEvent = "RaceLevelLoaded";
    // no payload; broadcast when an overlay fade finished
    public const string CurtainEvent = "RaceCurtainDone";

    // The race HUD panel's busy flag; its owner plugs it in.
    public static System.Func<bool> HudBusy = () => false;
    // The racer and track set-up before the tile set is switched (spawn the
    // player's racer, reset the piece chooser); their owners plug it in.
    public static System.Action PrepareSwitch = () => { };
    // The waits for a later frame, some of them every frame of a race: one instruction for all, not one a frame.
    static readonly WaitForEndOfFrame EndOfFrame = new WaitForEndOfFrame();

    public bool loading;
    public bool levelReady;
    public bool curtainRunning;
    public bool curtainShown;
    public ToolkitSprite loadingCurtain;
    public ToolkitSprite overlayCurtain;
    public float curtainFadeSeconds = 0.5f;
    public System.Action beforeCurtainFade;
    public System.Action afterCurtainFade;

    public IEnumerator SwitchLevel()
    {
        loading = true;
        bool finished = false;
        try
        {
            while (!SingletonBehaviour<TilesetTransitionManager>.Exists)
                yield return EndOfFrame;
            PlayerSaveData data = SaveManager.Data;
            while (string.IsNullOrEmpty(data.GetSelectedItemId(0)) || string.IsNullOrEmpty(data.GetSelectedItemId(1)))
                yield return EndOfFrame;
            string selection = data.GetSelectionNameOrDefault();
            bool valid = LoadoutCheck.CheckForRace(selection, true);
            Debug.Log("RaceLevelLoader: the loadout for " + selection + (valid ? " is checked" : " lacks a selection"));
            PrepareSwitch();
            TilesetTransitionManager manager = SingletonBehaviour<TilesetTransitionManager>.Instance;
            CountedItem level = CountedItemCatalog.TryGetItem(selection);
            // A selection whose item names no tile set races on the set the
            // level lays: nothing to release.
            string tileset = level != null && !string.IsNullOrEmpty(level.levelName) ? level.levelName : null;
            if (tileset != null && tileset.ToLowerInvariant() != manager.CurrentTileset.ToLowerInvariant())
            {
                Debug.Log("RaceLevelLoader: " + selection + " needs the tile set " + tileset + "; the held one is released");
                yield return StartCoroutine(manager.ResetRoutine());
                Resources.UnloadUnusedAssets();
            }
            while (!levelReady)
                yield return EndOfFrame;
            if (tileset == null)
                tileset = manager.CurrentTileset;
            manager.LoadTileset(tileset, false);
            while (!manager.AllPartsReady)
                yield return EndOfFrame;
            manager.ApplyHeldObjects();
            Resources.UnloadUnusedAssets();
            finished = true;
            Debug.Log("RaceLevelLoader: the level is up on the tile set " + tileset + " frame " + Time.frameCount);
            StartCoroutine(FadeOutLoadingCurtain());
            EventBus.Broadcast(LevelLoadedEvent);
            loading = false;
        }
        finally
        {
            // Stopped or failed part way: nothing else would take the curtain down.
            if (!finished)
                HideLoadingCurtain();
        }
    }

    public IEnumerator FadeOutLoadingCurtain()
    {
        curtainRunning = true;
        if (HudBusy())
        {
            // The HUD's own flow runs; the curtain must not stay over it.
            HideLoadingCurtain();
            yield break;
        }
        while (loadingCurtain == null)
            yield return EndOfFrame;
        if (beforeCurtainFade != null)
            beforeCurtainFade();
        float remaining = curtainFadeSeconds;
        while (remaining > 0f)
        {
            yield return EndOfFrame;
            remaining = Mathf.Max(remaining - Time.deltaTime, 0f);
            SetAlpha(loadingCurtain, curtainFadeSeconds > 0f ? remaining / curtainFadeSeconds : 0f);
        }
        HideLoadingCurtain();
    }

    void HideLoadingCurtain()
    {
        if (loadingCurtain != null)
            loadingCurtain.gameObject.SetActive(false);
        if (afterCurtainFade != null)
            afterCurtainFade();
    }

    public IEnumerator FadeInOverlay(float duration, System.Action done)
    {
        if (!OverlayPresent(done))
        {
            yield return null;
            yield break;
        }
        if (!overlayCurtain.gameObject.activeSelf)
            overlayCurtain.gameObject.SetActive(true);
        curtainShown = true;
        float total = duration;
        while (duration > 0f)
        {
            duration -= Time.deltaTime;
            SetAlpha(overlayCurtain, 1f - duration / total);
            yield return EndOfFrame;
        }
        curtainShown = false;
        SetAlpha(overlayCurtain, 1f);
        EventBus.Broadcast(CurtainEvent);
        if (done != null)
            done();
        yield return null;
    }

    public IEnumerator FadeOutOverlay(float delay, float duration, System.Action done)
    {
        if (!OverlayPresent(done))
        {
            yield return null;
            yield break;
        }
        if (!overlayCurtain.gameObject.activeSelf)
            overlayCurtain.gameObject.SetActive(true);
        curtainShown = true;
        yield return new WaitForSeconds(delay);
        float total = duration;
        while (duration > 0f)
        {
            duration -= Time.deltaTime;
            SetAlpha(overlayCurtain, duration / total);
            yield return EndOfFrame;
        }
        curtainShown = false;
        SetAlpha(overlayCurtain, 0f);
        overlayCurtain.gameObject.SetActive(false);
        EventBus.Broadcast(CurtainEvent);
        if (done != null)
            done();
        yield return null;
    }

    bool OverlayPresent(System.Action done)
    {
        if (overlayCurtain != null)
            return true;
        Debug.LogError("RaceLevelLoader: no overlay curtain");
        curtainShown = false;
        if (done != null)
            done();
        return false;
    }

    static void SetAlpha(ToolkitSprite sprite, float alpha)
    {
        Color color = sprite.Color;
        color.a = alpha;
        sprite.Color = color;
    }

    public static IEnumerator ReleaseUnused()
    {
        Debug.Log("RaceLevelLoader: releasing unused assets");
        yield return Resources.UnloadUnusedAssets();
        Debug.Log("RaceLevelLoader: unused assets released");
    }
}
