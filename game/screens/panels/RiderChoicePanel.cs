using System.Collections;
using OrvexEngine;

// Offers the rider shown to ride with: choosing selects its default outfit
// and, for a rider the player can ride, goes on to the next scene and
// closes accepted; a rider the player cannot ride opens its locked popup.
public class RiderChoicePanel : MenuSubPanel
{
    public const string ChoiceRefreshEvent = "RiderChoiceRefresh";
    public const string ChoiceClosedEvent = "RiderChoiceClosed";
    public const string ChoiceMadeEvent = "RiderChoiceMade";
    // [string id, string variant]
    public const string RiderSelectedEvent = RaceBriefingPanel.RiderSelectedEvent;
    public const string AcceptButton = "choose";
    public const string GrantAmountConfigKey = "rider_choice_amount";

    public string shownId;
    public string targetId;
    public bool finished;
    // Tinted with the shown rider's registered emblem colour.
    public ToolkitSprite emblemSprite;
    // One card per rider of the shown rider's registered group.
    public RiderViewList riderViews;
    // Chooses the rider shown.
    public MenuButton chooseButton;

    static IRiderChoiceServices Services
    {
        get { return RiderChoiceServices.Current; }
    }

    public override void Awake()
    {
        base.Awake();
        if (chooseButton != null)
            chooseButton.onFire = b => ChooseItem();
    }

    public override void SetArguments(EventPayload arguments)
    {
        shownId = Argument(arguments, 0) as string;
        targetId = Argument(arguments, 1) as string;
        Debug.Log("RiderChoicePanel: offers " + (shownId ?? "no rider") + (targetId != null ? ", then " + targetId : string.Empty));
        EventBus.AddListener(ChoiceRefreshEvent, this, p => ShowRider());
        ShowRider();
        if (Services != null)
            Services.ApplyFreeOffer(this);
    }

    void ShowRider()
    {
        if (Services != null && shownId != null)
            Services.ShowEmblem(this, shownId);
    }

    public override void Close(EventPayload result)
    {
        if (string.Equals(Argument(result, 0) as string, AcceptButton, System.StringComparison.Ordinal))
            accepted = true;
        else
            dismissed = true;
    }

    public void ChooseItem()
    {
        if (shownId == null)
            return;
        PlayerSaveData data = SaveManager.Data;
        data.SetSelectedItemId(0, shownId);
        OwnedItemRecord selected = data.GetSelectedItem(0);
        if (selected != null)
            selected.selectedVariant = PlayerSaveData.DefaultVariantId;
        SaveManager.Save();
        EventBus.Broadcast(RiderSelectedEvent, shownId, PlayerSaveData.DefaultVariantId);
        if (data.IsSelectedItemUnlocked(0))
        {
            StartCoroutine(Finish());
            EventBus.Broadcast(ChoiceMadeEvent);
            return;
        }
        PopupDescriptor locked = Services != null ? Services.LockedRiderRequest(data.GetSelectedItemId(0)) : null;
        if (locked != null && PopupManager.Instance != null)
            PopupManager.Instance.Show(locked);
    }

    // Grants the shown rider's default outfit (the configured amount, one
    // when the key is missing), saves before the item popup shows, then
    // makes it the selected rider.
    public IEnumerator GrantAndShow()
    {
        if (shownId == null)
            yield break;
        int amount;
        if (!GameConfig.TryGetInt(GrantAmountConfigKey, out amount, 1))
            Debug.LogError("RiderChoicePanel: no amount under " + GrantAmountConfigKey);
        PlayerSaveData data = SaveManager.Data;
        data.AddItemVariant(0, shownId, PlayerSaveData.DefaultVariantId, false, true, false);
        data.AddItemCount(0, shownId, amount);
        SaveManager.Save();
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(new GiftRewardRequest(0, shownId));
        data.SetSelectedItemId(0, shownId);
        SaveManager.Save();
    }

    // Goes on to the next scene once, when the choice leads somewhere; closes accepted in every case.
    public IEnumerator Finish()
    {
        if (!string.IsNullOrEmpty(targetId) && !finished && Services != null && Services.StartupAllows)
        {
            finished = true;
            yield return new WaitForEndOfFrame();
            yield return StartCoroutine(Services.LoadNextScene());
        }
        Close(new EventPayload(new object[] { AcceptButton }));
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(ChoiceClosedEvent);
        base.OnDestroy();
    }
}
