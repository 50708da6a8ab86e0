using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Shows every modal popup: instantiates the descriptor's prefab, stacks it in
// depth above the open ones, hands the arguments to its panel, waits for the
// panel's outcome, then hides, destroys and re-stacks. While popups are open
// the touch dispatches reach only the top one (TouchGate). Other parts of the
// game call this class TransformAnimator (Start = Show, StartWithOffset =
// ShowAfterBroadcasts, IsLastTarget = IsTopPopup).
public class PopupManager : SingletonBehaviour<PopupManager>
{
    const float Depth = 90f;
    const float DeepDepth = 130f;

    // The panel kinds that a follow-up popup closes before it shows.
    public static readonly IList<string> panelKindsToClose = new List<string>
    {
        "NoticePanel", "WaitNoticePanel", "HoldNoticePanel", "ConfirmPanel", "MenuSubPanel",
        "MissionGroupResultsPopup", "EventResultsPopup", "UnlockNoticePanel", "OfferPanel",
    }.AsReadOnly();

    public const string BackKeyLog = "PopupManager: the back key closes ";

    public List<PopupEntry> entries = new List<PopupEntry>();
    public float spacing;
    // A screen-wide shade the content may give, kept behind the top popup at
    // this depth from it: the screen that opened the popup and the popups
    // under the top one show through it as the content's colour makes it.
    public GameObject shade;
    public float shadeDepth = 15f;
    // The desktop's back key: it answers the top popup as its cancel would.
    public KeyCode backKey = KeyCode.Escape;
    public bool inputSuspended;
    public bool savedInputEnabled = true;

    public int OpenCount
    {
        get { return entries.Count; }
    }

    public bool HasOpenPopups
    {
        get { return entries.Count > 0; }
    }

    // How far the shade darkens what it covers (its colour's alpha; 0 with
    // no shade): a cover that follows a shaded popup starts as dark.
    public static float ShadeStrength
    {
        get
        {
            if (!Exists || Instance.shade == null)
                return 0f;
            Renderer shown = Instance.shade.GetComponent<Renderer>();
            Material material = shown != null ? shown.sharedMaterial : null;
            return material != null ? Mathf.Clamp01(material.color.a) : 0f;
        }
    }

    public void Update()
    {
        PlaceShade();
        if (entries.Count == 0 || inputSuspended || !PlayerInput.Source.GetKeyDown(backKey))
            return;
        GameObject top = entries[entries.Count - 1].popupObject;
        MenuPanel panel = top != null ? top.GetComponent<MenuPanel>() : null;
        // A panel already answered is on its way out; one that waits for the
        // game (a sign-in, a download, the race's continue) has no cancel.
        if (panel == null || panel.accepted || panel.dismissed || !panel.ClosesOnBackKey)
            return;
        Debug.Log(BackKeyLog + top.name);
        panel.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
    }

    public void SetSpacing(float value)
    {
        spacing = value;
    }

    public Coroutine Show(PopupDescriptor descriptor, float x = 0f, float y = 0f, float z = 0f,
                          bool onlyIfIdle = false, GameObject parent = null, bool deep = false)
    {
        return StartCoroutine(ShowRoutine(descriptor, new Vector3(x, y, z), onlyIfIdle, parent, deep));
    }

    public Coroutine ShowAfterBroadcasts(PopupDescriptor descriptor, IEnumerable<string> names, float x = 0f, float y = 0f,
                                         float z = 0f, bool onlyIfIdle = false, GameObject parent = null, bool deep = false)
    {
        return StartCoroutine(AfterBroadcasts(descriptor, names, x, y, z, onlyIfIdle, parent, deep));
    }

    public Coroutine ShowAfterBroadcast(PopupDescriptor descriptor, float x = 0f, float y = 0f, float z = 0f,
                                        bool onlyIfIdle = false, GameObject parent = null, bool deep = false)
    {
        return StartCoroutine(AfterBroadcast(descriptor, x, y, z, onlyIfIdle, parent, deep));
    }

    IEnumerator AfterBroadcasts(PopupDescriptor descriptor, IEnumerable<string> names, float x, float y, float z,
                                bool onlyIfIdle, GameObject parent, bool deep)
    {
        if (names != null)
            foreach (string name in names)
                EventBus.Broadcast(PopupEvents.ClosePanelsOfKind, name);
        RestoreInput();
        yield return Show(descriptor, x, y, z, onlyIfIdle, parent, deep);
    }

    IEnumerator AfterBroadcast(PopupDescriptor descriptor, float x, float y, float z, bool onlyIfIdle, GameObject parent, bool deep)
    {
        EventBus.Broadcast(PopupEvents.CloseAllPanels);
        RestoreInput();
        yield return Show(descriptor, x, y, z, onlyIfIdle, parent, deep);
    }

    public bool IsTopPopup(GameObject popup)
    {
        return entries.Count > 0 && entries[entries.Count - 1].popupObject == popup;
    }

    // The popups are modal: while one is open a touch reaches the objects of
    // the top one, never the popups below it nor the screens under the
    // manager; what the game lays out beside the popups under the manager's
    // own object (the race's continue offer) stays reachable, unless an open
    // popup was asked for by it (the pause menu under its quit question).
    // A popup destroyed from outside no longer counts.
    public bool TouchReaches(GameObject target)
    {
        GameObject top = null;
        for (int i = entries.Count - 1; i >= 0 && top == null; --i)
            top = entries[i].popupObject;
        if (top == null)
            return true;
        for (Transform t = target != null ? target.transform : null; t != null; t = t.parent)
        {
            GameObject at = t.gameObject;
            if (at == top)
                return true;
            if (IsStackedOrCovered(at))
                return false;
            if (t == transform)
                return true;
        }
        return false;
    }

    bool IsStackedOrCovered(GameObject at)
    {
        foreach (PopupEntry entry in entries)
        {
            if (entry.popupObject == null)
                continue;
            if (entry.popupObject == at || entry.opener == at)
                return true;
        }
        return false;
    }

    static bool TouchReachesTopPopup(GameObject target)
    {
        PopupManager manager = Instance;
        return manager == null || manager.TouchReaches(target);
    }

    static float DepthOf(bool deep)
    {
        return deep ? DeepDepth : Depth;
    }

    IEnumerator ShowRoutine(PopupDescriptor descriptor, Vector3 offset, bool onlyIfIdle, GameObject parent, bool deep)
    {
        if (onlyIfIdle && entries.Count > 0)
            yield break;
        EventBus.Broadcast(PopupEvents.Opening);
        GameObject popup = descriptor.Instantiate(Vector3.zero);
        MenuPanel panel = popup != null ? popup.GetComponent<MenuPanel>() : null;
        if (panel == null)
        {
            // Nothing is stacked, so the caller's wait ends and the menus stay usable.
            Debug.LogError("PopupManager: " + descriptor.resourcePath + " gives no popup with a panel");
            if (popup != null)
                Destroy(popup);
            yield break;
        }
        Transform popupTransform = popup.transform;
        popupTransform.parent = parent != null ? parent.transform : transform;
        popupTransform.localPosition = new Vector3(offset.x, offset.y, spacing * entries.Count + offset.z + DepthOf(deep));
        popupTransform.localRotation = Quaternion.identity;
        popupTransform.localScale = Vector3.one;
        entries.Add(new PopupEntry(popup, offset, deep) { opener = descriptor.opener, overTheScreen = descriptor.overTheScreen });
        Layout();
        if (ModelPresenter.Instance != null)
            ModelPresenter.Instance.ApplyDrawOrder(popup);

        panel.SetArguments(new EventPayload(descriptor.GetArguments()));
        panel.Open();
        EventBus.Broadcast(PopupEvents.Shown);

        while (panel != null)
        {
            if (panel.accepted)
            {
                descriptor.result = 1;
                break;
            }
            if (panel.dismissed)
            {
                descriptor.result = 2;
                break;
            }
            yield return new WaitForEndOfFrame();
        }

        SuspendInput();
        bool existed = panel != null;
        if (existed)
            yield return StartCoroutine(panel.HideRoutine());
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i].popupObject == popup || ReferenceEquals(entries[i].popupObject, popup))
            {
                entries.RemoveAt(i);
                break;
            }
        }
        if (existed && popup != null)
            Destroy(popup);
        Layout();
        RestoreInput();
        EventBus.Broadcast(PopupEvents.Closed);
        if (entries.Count == 0)
            EventBus.Broadcast(PopupEvents.AllClosed);
    }

    // Each popup stands at least one spacing beyond the one under it, whatever
    // their offsets: a message over the map's popups (which stand nearer, in
    // front of the globe) is not hidden behind them.
    public void Layout()
    {
        bool below = false;
        float belowDepth = 0f;
        for (int i = 0; i < entries.Count; ++i)
        {
            PopupEntry entry = entries[i];
            if (entry.popupObject == null)
                continue;
            float depth = spacing * i + entry.offset.z + DepthOf(entry.deep);
            if (below && spacing < 0f)
                depth = System.Math.Min(depth, belowDepth + spacing);
            else if (below && spacing > 0f)
                depth = System.Math.Max(depth, belowDepth + spacing);
            below = true;
            belowDepth = depth;
            Transform t = entry.popupObject.transform;
            Vector3 anchor = t.parent != null ? t.parent.position : transform.position;
            t.position = new Vector3(anchor.x, anchor.y, depth);
        }
        PlaceShade();
    }

    void PlaceShade()
    {
        if (shade == null)
            return;
        GameObject top = null;
        bool shaded = false;
        for (int i = entries.Count - 1; i >= 0 && top == null; --i)
        {
            top = entries[i].popupObject;
            shaded = !entries[i].overTheScreen;
        }
        shade.SetActive(top != null && shaded);
        if (top != null && shaded)
        {
            Vector3 at = top.transform.position;
            shade.transform.position = new Vector3(at.x, at.y, at.z + shadeDepth);
        }
    }

    public void SuspendInput()
    {
        if (inputSuspended)
            return;
        savedInputEnabled = TouchQuery.TouchEnabled;
        inputSuspended = true;
        TouchQuery.TouchEnabled = false;
    }

    public void RestoreInput()
    {
        if (!inputSuspended)
            return;
        TouchQuery.TouchEnabled = savedInputEnabled;
        inputSuspended = false;
    }

    public override void Awake()
    {
        base.Awake();
        TouchGate.rule = TouchReachesTopPopup;
        if (Exists && ReferenceEquals(Instance, this))
        {
            SavePatcher.Popups = new PatchPopups(this);
            HalveryAdsBanner.Covered = BannerCovered;
        }
    }

    // The ad banner is drawn over the scene; it makes way for any popup, for
    // the level loader's cover, which a race launch takes over the menu, and
    // for the two-device lobby, which stands in the menu's place.
    public static bool BannerCovered()
    {
        return Exists && Instance.HasOpenPopups || LevelLoader.Exists && LevelLoader.Instance.Covered ||
               TwoDeviceRaceMenu.LobbyOpen;
    }

    public override void OnDestroy()
    {
        RestoreInput();
        var popups = SavePatcher.Popups as PatchPopups;
        if (popups != null && popups.Manager == this)
            SavePatcher.Popups = null;
        base.OnDestroy();
    }
}
