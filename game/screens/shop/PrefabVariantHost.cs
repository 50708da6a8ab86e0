using OrvexEngine;

// Places one shared prefab under itself when it starts and switches three
// named parts of it on or off by its settings, so the prefab appears in
// several variants on different screens. The settings count at start only.
public class PrefabVariantHost : ScreenBase
{
    public const string PrefabPath = "Shop/SharedVariantPrefab";
    public const string PartAName = "PartA";
    public const string PartBName = "PartB";
    public const string PartCName = "PartC";
    public const string StartedMessage = "OnVariantHostStarted";
    public const string EditorInstanceName = "SharedVariantPrefab (preview)";

    // Loads a resource by path; tests put in their own prefab.
    public static System.Func<string, Object> LoadPrefab = Resources.Load;

    public GameObject instance;
    public bool showPartA;
    public bool showPartB;
    public bool showPartC;

    public bool ShowPartA
    {
        get { return showPartA; }
    }

    public bool ShowPartB
    {
        get { return showPartB; }
    }

    public bool ShowPartC
    {
        get { return showPartC; }
    }

    public override void Start()
    {
        base.Start();
        Object prefab = LoadPrefab(PrefabPath);
        instance = prefab != null ? Instantiate(prefab) as GameObject : null;
        if (instance == null)
        {
            Debug.LogError("PrefabVariantHost: no prefab at " + PrefabPath);
            return;
        }
        instance.transform.parent = transform;
        instance.transform.localPosition = Vector3.zero;
        AttachInstance();
        SetPart(PartAName, showPartA);
        SetPart(PartCName, showPartC);
        SetPart(PartBName, showPartB);
        if (Application.isPlaying)
            instance.BroadcastMessage(StartedMessage, SendMessageOptions.RequireReceiver);
    }

    public void AttachInstance()
    {
        if (Application.isPlaying)
        {
            instance.transform.parent = transform;
            return;
        }
        instance.transform.parent = null;
        instance.name = EditorInstanceName;
    }

    // A part the prefab lacks is left out; the others still follow their settings.
    void SetPart(string partName, bool shown)
    {
        Transform part = instance.transform.Find(partName);
        if (part != null)
            part.gameObject.SetActive(shown);
    }

    public override void OnDestroy()
    {
        if (!Application.isPlaying && instance != null)
            DestroyImmediate(instance);
        base.OnDestroy();
    }
}
