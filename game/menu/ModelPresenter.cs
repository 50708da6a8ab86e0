using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The menu's navigator: shows one screen object at a time under itself,
// hides and disposes of the previous one, keeps the names shown before for
// going back, loads screens by name from the resources, re-uses screens
// parked under the pool and opens keyed panels and overlays.
public class ModelPresenter : MonoBehaviour
{
    public const string ResourcePrefix = "Menus/";
    public const string FolderName = "Screens/";
    public const string DefaultModelName = "NoScreen";
    public const string OrderExcludePrefix = "ownorder_";
    public const string ReservedLayer = "KeepLayer";

    public static ModelPresenter Instance;
    public static bool UnloadAssetsOnSwitch = true;
    public static string pendingScreenName;

    public Dictionary<string, IMenuScreen> panelsByKey = new Dictionary<string, IMenuScreen>();
    public string initialScreenName;
    public string[] loadableNames = new string[0];
    public string[] noHistoryNames = new string[0];
    public GameObject homeScreen;
    public GameObject backgroundPrefab;
    public GameObject[] noBackgroundScreens = new GameObject[0];
    public int sortingOrder;
    public IMenuScreen currentScreen;
    public List<IMenuScreen> openPanels = new List<IMenuScreen>();
    public Stack<GameObject> overlays = new Stack<GameObject>();
    public GameObject background;
    public Stack<string> history = new Stack<string>();
    public GameObject pool;
    public Vector3 screenLocalPosition = new Vector3(0f, 0f, 400f);
    public bool busy;

    public static string CurrentModelName
    {
        get
        {
            if (Instance == null || !MenuScreens.Alive(Instance.currentScreen))
                return DefaultModelName;
            return Instance.currentScreen.gameObject.name;
        }
    }

    public IMenuScreen CurrentScreen
    {
        get { return currentScreen; }
    }

    public bool IsBusy
    {
        get { return busy; }
    }

    public virtual string ResourceFolder()
    {
        return FolderName;
    }

    public virtual void Start()
    {
        Instance = this;
        RaceServices.ModelPresenterBusy = InstanceBusy;
        StartCoroutine(ShowFirstScreen());
    }

    public virtual void OnDestroy()
    {
        if (Instance != this)
            return;
        Instance = null;
        RaceServices.ModelPresenterBusy = null;
    }

    static bool InstanceBusy()
    {
        return Instance != null && Instance.busy;
    }

    IEnumerator ShowFirstScreen()
    {
        while (MenuControllerServices.Current == null)
            yield return new WaitForEndOfFrame();
        MenuControllerServices.Current.presenter = this;
        if (!string.IsNullOrEmpty(pendingScreenName))
        {
            GameObject pending = TakeModel(pendingScreenName);
            pendingScreenName = null;
            BeginShow(pending, false, false);
        }
        else if (!string.IsNullOrEmpty(initialScreenName))
            BeginShow(TakeModel(initialScreenName), false, false);
    }

    string CurrentName
    {
        get { return MenuScreens.Alive(currentScreen) ? currentScreen.gameObject.name : null; }
    }

    // Nothing happens when that screen is already on show, even with force.
    public void ShowModel(string name, bool keepPrevious, bool force)
    {
        if (CurrentName != null && CurrentName == name)
            return;
        BeginShow(TakeModel(name), keepPrevious, force);
    }

    public void ShowFirst(string[] names, bool keepPrevious, bool force)
    {
        if (names != null && names.Length > 0)
            ShowModel(names[0], keepPrevious, force);
    }

    // A parked screen of that name is taken from the pool, else it is loaded.
    public GameObject TakeModel(string name)
    {
        if (pool != null)
        {
            Transform parked = pool.transform;
            for (int i = 0; i < parked.childCount; ++i)
            {
                Transform child = parked.GetChild(i);
                if (child.name == name)
                {
                    child.parent = transform;
                    return child.gameObject;
                }
            }
        }
        return LoadModel(name);
    }

    // The prefab itself, only for a loadable name.
    public GameObject LoadModel(string name)
    {
        if (IndexOfLoadable(name) < 0)
            return null;
        return LoadPrefab(name);
    }

    GameObject LoadPrefab(string name)
    {
        return Resources.Load(ResourcePrefix + ResourceFolder() + name, typeof(GameObject)) as GameObject;
    }

    public int IndexOfLoadable(string name)
    {
        return loadableNames != null ? Array.IndexOf(loadableNames, name) : -1;
    }

    // Runs on the shared host, so it survives this presenter's screens being
    // switched off.
    public void BeginShow(GameObject screen, bool keepPrevious, bool force)
    {
        PersistentCoroutineHost.Get().StartCoroutine(ShowRoutine(screen, keepPrevious, force));
    }

    // Busy is cleared on every way out, a throwing step included; once the old
    // screen is being removed its disposal clears it.
    IEnumerator ShowRoutine(GameObject screen, bool keepPrevious, bool force)
    {
        if (screen == null)
            Debug.Log("ModelPresenter: no screen object to show");
        if (busy && !force)
        {
            Debug.Log("ModelPresenter: refused while busy " + busy + ", force " + force);
            yield break;
        }
        busy = true;
        bool removing = false;
        try
        {
            if (backgroundPrefab != null)
                UpdateBackground(screen);
            if (screen == null)
            {
                Debug.LogError("ModelPresenter: nothing to show");
                yield break;
            }
            PushHistory(screen);
            Coroutine hiding = HideCurrent(keepPrevious);
            if (hiding != null)
            {
                removing = true;
                yield return hiding;
            }
            else
                busy = false;
            StartCoroutine(Unload());
            ShowNow(screen);
        }
        finally
        {
            if (!removing)
                busy = false;
        }
    }

    public bool GoBack()
    {
        GameObject target = BackTarget();
        if (target == null)
        {
            Debug.LogWarning("ModelPresenter: nothing to go back to");
            return false;
        }
        busy = true;
        StartCoroutine(BackRoutine(target));
        return true;
    }

    IEnumerator BackRoutine(GameObject target)
    {
        Coroutine hiding = HideCurrent(false);
        if (hiding != null)
            yield return hiding;
        else
            busy = false;
        StartCoroutine(Unload());
        ShowNow(target);
        UpdateBackground(target);
    }

    public GameObject BackTarget()
    {
        if (history.Count == 0)
        {
            if (homeScreen == null)
                Debug.LogWarning("ModelPresenter: no history and no home screen");
            return homeScreen;
        }
        GameObject target = LoadModel(history.Peek());
        history.Pop();
        return target;
    }

    public void PushHistory(GameObject screen)
    {
        string current = CurrentName;
        if (current == null || Array.IndexOf(noHistoryNames ?? new string[0], current) >= 0)
            return;
        if (history.Count > 0 && (current == history.Peek() || screen.name == current))
            return;
        history.Push(current);
    }

    public void ShowNow(GameObject screen)
    {
        GameObject shown = Attach(screen);
        if (MenuScreens.Alive(currentScreen))
            currentScreen.RestoreInputGate();
        currentScreen = MenuScreens.On(shown);
        if (currentScreen == null)
            return;
        shown.name = screen.name;
        currentScreen.Show();
        currentScreen.Appear();
    }

    // A screen already under this presenter (a pooled one) is used as it is;
    // any other is copied.
    public GameObject Attach(GameObject screen)
    {
        GameObject target = screen.transform.parent == transform
            ? screen
            : (GameObject)Object.Instantiate(screen, transform.position, transform.rotation);
        target.SetActive(true);
        target.transform.parent = transform;
        target.transform.localPosition = screenLocalPosition;
        ApplyDrawOrder(target);
        return target;
    }

    // Also applied by the popup manager, so popups draw in the menu's order.
    public void ApplyDrawOrder(GameObject target)
    {
        foreach (DrawOrder order in target.GetComponentsInChildren<DrawOrder>(true))
        {
            if (order.gameObject.name.StartsWith(OrderExcludePrefix, StringComparison.Ordinal))
                continue;
            order.order = sortingOrder;
            order.offset = 0;
        }
    }

    public Coroutine HideCurrent(bool keepPrevious)
    {
        if (!MenuScreens.Alive(currentScreen))
            return null;
        return StartCoroutine(HideRoutine(currentScreen, keepPrevious));
    }

    IEnumerator HideRoutine(IMenuScreen screen, bool keepPrevious)
    {
        bool disposing = false;
        try
        {
            Coroutine hiding = screen.Hide();
            if (hiding != null)
                yield return hiding;
            if (MenuScreens.Alive(screen))
            {
                StartCoroutine(Dispose(screen.gameObject, keepPrevious));
                disposing = true;
            }
        }
        finally
        {
            if (!disposing)
                busy = false;
        }
    }

    // Kept screens are parked in the pool; others lose their materials one a
    // frame and are destroyed.
    IEnumerator Dispose(GameObject old, bool keepPrevious)
    {
        try
        {
            if (keepPrevious)
            {
                if (pool != null)
                    old.transform.parent = pool.transform;
                old.SetActive(false);
            }
            else
            {
                foreach (Renderer shown in old.GetComponentsInChildren<Renderer>(true))
                {
                    if (shown == null)
                        break;
                    foreach (Material material in shown.materials)
                    {
                        Object.Destroy(material);
                        yield return new WaitForEndOfFrame();
                    }
                    if (shown != null)
                        shown.materials = new Material[0];
                }
                Object.Destroy(old);
            }
            yield return StartCoroutine(Unload());
        }
        finally
        {
            busy = false;
        }
    }

    IEnumerator Unload()
    {
        if (!UnloadAssetsOnSwitch)
            yield break;
        AsyncOperation unloading = Resources.UnloadUnusedAssets();
        while (unloading != null && !unloading.isDone)
            yield return new WaitForEndOfFrame();
        Debug.Log("ModelPresenter: unused assets unloaded");
    }

    public void ClearPool()
    {
        if (pool == null)
            return;
        Transform parked = pool.transform;
        while (parked.childCount > 0)
        {
            Transform child = parked.GetChild(0);
            child.parent = null;
            Object.Destroy(child.gameObject);
        }
    }

    public GameObject OpenOverlay(string name, bool hideCurrent)
    {
        if (MenuScreens.Alive(currentScreen))
        {
            if (currentScreen.Carousel != null)
                currentScreen.Carousel.SetLocked(true);
            if (hideCurrent)
                currentScreen.gameObject.SetActive(false);
        }
        GameObject prefab = LoadModel(name);
        if (prefab == null)
            return null;
        var overlay = (GameObject)Object.Instantiate(prefab, transform.position, transform.rotation);
        overlay.transform.parent = transform;
        return overlay;
    }

    public void CloseOverlay()
    {
        while (overlays.Count > 0)
        {
            GameObject top = overlays.Pop();
            if (top != null)
            {
                Object.Destroy(top);
                break;
            }
        }
        if (!MenuScreens.Alive(currentScreen))
            return;
        if (overlays.Count == 0 && currentScreen.Carousel != null)
            currentScreen.Carousel.SetLocked(false);
        currentScreen.gameObject.SetActive(true);
    }

    public void ShowPanel(IMenuScreen panel)
    {
        openPanels.Add(panel);
        panel.Appear();
        history.Push(panel.gameObject.name);
    }

    public bool IsPanelOpen(string key)
    {
        IMenuScreen panel;
        return key != null && panelsByKey.TryGetValue(key, out panel) && openPanels.Contains(panel);
    }

    public void HidePanelsExcept(string[] keys)
    {
        int count = keys != null ? keys.Length : 0;
        for (int i = 0; i < openPanels.Count; ++i)
        {
            if (i < count && IsPanelOpen(keys[i]))
                continue;
            if (MenuScreens.Alive(openPanels[i]))
                openPanels[i].Hide();
        }
    }

    public Coroutine ShowPanels(string[] keys)
    {
        return StartCoroutine(PanelRoutine(keys ?? new string[0]));
    }

    IEnumerator PanelRoutine(string[] keys)
    {
        do
            yield return new WaitForEndOfFrame();
        while (openPanels.Exists(p => MenuScreens.Alive(p) && p.gameObject.activeInHierarchy));
        openPanels.Clear();
        foreach (string key in keys)
        {
            IMenuScreen panel;
            if (key != null && panelsByKey.TryGetValue(key, out panel))
            {
                if (!openPanels.Contains(panel))
                    ShowPanel(panel);
                continue;
            }
            Debug.LogError("ModelPresenter: no panel under the key " + key + ", showing the first screen");
            BeginShow(LoadPrefab(initialScreenName), false, false);
            yield break;
        }
    }

    public void HideCurrentScreen()
    {
        if (MenuScreens.Alive(currentScreen))
            currentScreen.gameObject.SetActive(false);
    }

    // Objects already on the reserved layer keep it, with everything below them.
    public static void SetLayerRecursively(Transform target, int layer)
    {
        if (target == null || target.gameObject.layer == LayerMask.NameToLayer(ReservedLayer))
            return;
        target.gameObject.layer = layer;
        for (int i = 0; i < target.childCount; ++i)
            SetLayerRecursively(target.GetChild(i), layer);
    }

    public void UpdateBackground(GameObject screen)
    {
        if (screen != null && Array.IndexOf(noBackgroundScreens ?? new GameObject[0], screen) >= 0)
        {
            if (background != null)
                Object.Destroy(background);
            return;
        }
        if (background == null && backgroundPrefab != null)
            background = Attach(backgroundPrefab);
    }
}
