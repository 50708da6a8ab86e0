using System.Collections;
using OrvexEngine;

// The marker of what the player must touch. The latest request wins: a new
// Show takes the busy flag, and an older request still in its delay ends
// without placing once another has placed the pointer.
public class TutorialPointer : ScreenBase
{
    const float Depth = -5.0f;
    const float ProjectedScale = 0.25f;

    public GameObject firstMarker;
    public GameObject secondMarker;
    public bool busy;

    public void Show(TutorialPointerPlacement placement)
    {
        MonoBehaviour host = PersistentCoroutineHost.Get();
        host.StartCoroutine(placement.attach ? ShowAttached(placement) : ShowProjected(placement));
    }

    public static void SetLayerRecursively(GameObject target, int layer)
    {
        target.layer = layer;
        foreach (Transform child in target.transform)
            SetLayerRecursively(child.gameObject, layer);
    }

    public IEnumerator ShowAttached(TutorialPointerPlacement placement)
    {
        busy = true;
        for (float elapsed = 0f; elapsed < placement.delay; elapsed += Time.deltaTime)
        {
            yield return new WaitForEndOfFrame();
            if (!busy)
                yield break;
        }
        Transform parent = placement.target;
        if (parent == null && !string.IsNullOrEmpty(placement.targetName))
        {
            GameObject found = GameObject.Find(placement.targetName);
            if (found != null)
                parent = found.transform;
        }
        if (parent != null)
            transform.parent = parent;
        transform.localPosition = new Vector3(placement.offsetX, placement.offsetY, Depth);
        transform.localScale = Vector3.one;
        transform.rotation = Quaternion.identity;
        Reveal(placement);
    }

    public IEnumerator ShowProjected(TutorialPointerPlacement placement)
    {
        if (placement.camera == null || placement.target == null)
        {
            Debug.LogError("TutorialPointer: a projected placement needs a camera and a target");
            yield break;
        }
        busy = true;
        for (float elapsed = 0f; elapsed < placement.delay; elapsed += Time.deltaTime)
        {
            yield return new WaitForEndOfFrame();
            if (!busy)
                yield break;
        }
        transform.parent = placement.target;
        Project(placement);
        transform.localScale = new Vector3(ProjectedScale, ProjectedScale, ProjectedScale);
        Reveal(placement);
        Transform placedUnder = transform.parent;
        while (this != null && gameObject.activeSelf && transform.parent == placedUnder)
        {
            Project(placement);
            yield return new WaitForEndOfFrame();
        }
    }

    void Project(TutorialPointerPlacement placement)
    {
        Camera camera = placement.camera;
        Vector3 screen = camera.WorldToScreenPoint(placement.target.position) +
                         new Vector3(placement.offsetX, placement.offsetY, Depth);
        transform.position = camera.ScreenToWorldPoint(screen);
        transform.rotation = camera.transform.rotation;
    }

    void Reveal(TutorialPointerPlacement placement)
    {
        int layer = string.IsNullOrEmpty(placement.layerName) ? -1 : LayerMask.NameToLayer(placement.layerName);
        if (layer >= 0)
            SetLayerRecursively(gameObject, layer);
        if (firstMarker != null)
            firstMarker.SetActive(placement.look == 0);
        if (secondMarker != null)
            secondMarker.SetActive(placement.look == 1);
        gameObject.SetActive(true);
        busy = false;
    }
}
