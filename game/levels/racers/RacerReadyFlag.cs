using System.Collections;
using OrvexEngine;

// Set once a racer's board and character stand on its holder, so the race
// start can wait for them. A model load through the flag assembles one
// racer at a time across all holders; the flag turns true a frame before
// the ready callback runs.
public sealed class RacerReadyFlag : BaseBehaviour
{
    public bool ready;
    public System.Action<GameObject> readyCallback;
    // One racer is assembled at a time.
    public static bool loadingBusy;
    bool holdsLoading;

    // The assembly of a holder's two models, spread over frames.
    public static System.Func<GameObject, RacerModelRequest, IEnumerator> Assemble = (holder, request) =>
        AssetBundleLoader.CreateRacerSpawnRoutine(holder, request, true, null);

    public void LoadModel(string characterId, string characterVariant, string boardId, string boardVariant,
                          System.Action<GameObject> onReady = null)
    {
        ready = false;
        readyCallback = onReady;
        StartCoroutine(CreateLoadModels(characterId, characterVariant, boardId, boardVariant));
    }

    public IEnumerator CreateLoadModels(string characterId, string characterVariant, string boardId, string boardVariant)
    {
        return LoadModels(characterId, characterVariant, boardId, boardVariant);
    }

    IEnumerator LoadModels(string characterId, string characterVariant, string boardId, string boardVariant)
    {
        while (loadingBusy)
            yield return new WaitForEndOfFrame();
        loadingBusy = true;
        holdsLoading = true;
        GameObject holder = CachedGameObject;
        var request = new RacerModelRequest(holder, characterId, characterVariant, boardId, boardVariant);
        yield return StartCoroutine(Assemble(holder, request));
        ready = true;
        yield return new WaitForEndOfFrame();
        System.Action<GameObject> callback = readyCallback;
        readyCallback = null;
        if (callback != null)
            callback(holder);
        ReleaseLoading();
    }

    // A holder switched off or removed mid-load stops its load: the others
    // must not wait for it for ever.
    public void OnDisable()
    {
        ReleaseLoading();
    }

    public override void OnDestroy()
    {
        ReleaseLoading();
        base.OnDestroy();
    }

    void ReleaseLoading()
    {
        if (!holdsLoading)
            return;
        holdsLoading = false;
        loadingBusy = false;
    }
}
