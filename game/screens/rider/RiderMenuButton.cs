using System.Collections;
using OrvexEngine;

// The menu button that opens the rider screen: the selected rider's icon, a
// badge until the shop is ready or the rider screen was seen, and the
// tutorial highlight when a story target is relayed to it.
public class RiderMenuButton : BaseBehaviour
{
    // [game object target]
    public const string RelayedTargetEvent = "StoryTargetRelayed";
    public const string HighlightDismissEvent = "TutorialHighlightDismiss";
    public const string HintKey = "hint_riders";
    public const string PanelAudioEvent = "PanelAudio";
    public const string RiderScreenPrefab = "RiderSelect";

    public MenuButton button;
    public ToolkitSprite icon;
    public GameObject badge;
    public GameObject shopReadyMark;
    public GameObject spawnedTarget;
    // Whether the shop's items are known (asking must not make the manager);
    // the shop's start-up unless a test sets it.
    public static System.Func<bool> ShopReady = () => ShopPurchasableManager.IsReady;

    public override void Start()
    {
        base.Start();
        RefreshIcon();
        AttachButton();
        if (!ShopReady())
        {
            SetShown(badge, true);
            SetShown(shopReadyMark, false);
            StartCoroutine(WaitForShop());
        }
        else
        {
            SetShown(badge, false);
        }
        EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, this, p => RefreshIcon());
        EventBus.AddListener(Tutorial.StageChangedEvent, this, p => AttachButton());
        EventBus.AddListener(RiderSelectScreen.RiderScreenClosedEvent, this, p => SetShown(badge, false));
        EventBus.AddListener(RelayedTargetEvent, this, p => OnRelayedTarget(p.Get<GameObject>(0)));
    }

    static void SetShown(GameObject target, bool on)
    {
        if (target != null)
            target.SetActive(on);
    }

    // A selected id that names no rider leaves the icon as it was.
    public void RefreshIcon()
    {
        DefinitionEntry rider = GameDataTables.Instance.TryGetEntry(0, SaveManager.Data.GetSelectedItemId(0));
        if (rider != null && icon != null && rider.iconName != null)
            icon.SetSprite(rider.iconName);
    }

    // Attached once however often the tutorial stage changes.
    public void AttachButton()
    {
        SetShown(badge, false);
        if (button == null)
            return;
        button.onFire -= OnClicked;
        button.onFire += OnClicked;
    }

    public void OnRelayedTarget(GameObject target)
    {
        spawnedTarget = target;
        if (target == null)
            return;
        target.SetActive(true);
        Vector3 at = transform.position;
        transform.position = new Vector3(at.x, at.y, target.transform.position.z - 1.0f);
        EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, gameObject, HintKey);
    }

    public void OnClicked(MenuButton clicked)
    {
        if (spawnedTarget != null)
        {
            spawnedTarget.SetActive(false);
            EventBus.Broadcast(HighlightDismissEvent);
            Vector3 at = transform.localPosition;
            transform.localPosition = new Vector3(at.x, at.y, 0f);
        }
        StartCoroutine(OpenRiderScreen());
        SetShown(badge, true);
    }

    public IEnumerator WaitForShop()
    {
        while (!ShopReady())
            yield return new WaitForEndOfFrame();
        SetShown(badge, false);
        SetShown(shopReadyMark, true);
    }

    public IEnumerator OpenRiderScreen()
    {
        EventBus.Broadcast(PanelAudioEvent, true);
        EventBus.Broadcast(MainMenuScreen.MenuCoveredEvent);
        var request = new MenuPopupRequest(RiderScreenPrefab, SaveManager.Data.GetSelectedItemId(0), string.Empty);
        if (PopupManager.Exists)
            yield return PopupManager.Instance.ShowAfterBroadcasts(request, null, 0f, 0f, 0f, false, null, true);
        EventBus.Broadcast(MainMenuScreen.MenuUncoveredEvent);
        EventBus.Broadcast(PanelAudioEvent, false);
    }

    public override void OnDestroy()
    {
        if (button != null)
            button.onFire -= OnClicked;
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
