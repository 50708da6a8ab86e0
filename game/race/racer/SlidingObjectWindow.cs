using System;
using System.Collections.Generic;
using OrvexEngine;

// Keeps only a window of an ordered list of scene objects active and slides
// it forward each time a qualifying collider enters the trigger.
public class SlidingObjectWindow : BaseBehaviour
{
    public const string WindowTriggerTag = RacerTags.PlayerTag;
    public const string WindowColliderName = "WindowProbe";
    public const string WindowExcludedRootName = "WindowPreview";
    public const string WindowDropWarning = "SlidingObjectWindow: dropped ";
    public const string WindowDisposableObject = "WindowDisposable";

    static Dictionary<string, int> triggerTags;

    public List<GameObject> objects = new List<GameObject>();
    public int windowSize;
    public bool armed;
    public int cursor = -1;

    public override void Awake()
    {
        base.Awake();
        Init();
    }

    public virtual void Init()
    {
        armed = false;
        objects.Sort((a, b) => a == null || b == null ? 0 : string.CompareOrdinal(a.name, b.name));
        for (int i = 0; i < objects.Count; ++i)
            SetActive(i, i < windowSize);
        cursor = -1;
    }

    void SetActive(int i, bool on)
    {
        if (objects[i] != null)
            objects[i].SetActive(on);
    }

    public void SetWindowSize(int n)
    {
        windowSize = n;
        for (int i = 0; i < objects.Count; ++i)
            SetActive(i, cursor - n < i && i < cursor + n);
    }

    public void ShowFrom(int n)
    {
        cursor = n - 1;
        for (int i = 0; i < objects.Count; ++i)
            SetActive(i, i > n - 1);
    }

    public void HideAll()
    {
        for (int i = 0; i < objects.Count; ++i)
            SetActive(i, false);
        armed = false;
    }

    public void DropOutsideWindow()
    {
        for (int i = objects.Count - 1; i >= 0; --i)
        {
            if (i <= cursor || i > cursor + windowSize)
            {
                GameObject dropped = objects[i];
                Debug.LogWarning(WindowDropWarning + (dropped != null ? dropped.name : "(none)"));
                if (dropped != null)
                    Destroy(dropped);
                objects.RemoveAt(i);
            }
        }
        GameObject disposable = GameObject.Find(WindowDisposableObject);
        if (disposable != null)
            Destroy(disposable);
    }

    static bool IsTriggerTag(string tag)
    {
        if (triggerTags == null)
            triggerTags = new Dictionary<string, int> { { WindowTriggerTag, 0 } };
        return tag != null && triggerTags.ContainsKey(tag);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (!armed || !enabled || other == null)
            return;
        if (!IsTriggerTag(other.tag) || other.name != WindowColliderName)
            return;
        Transform t = other.transform;
        Transform root = t.parent != null && t.parent.parent != null ? t.parent.parent.parent : null;
        if (root != null && root.name == WindowExcludedRootName)
            return;
        int c = cursor, w = windowSize, n = objects.Count;
        if (0 <= c && c <= n - w)
        {
            if (c + w < n)
                SetActive(c + w, true);
            if (c - w > 0)
                SetActive(c - w, false);
            if (c == 0)
                SetActive(0, false);
        }
        cursor = c + 1;
    }
}
