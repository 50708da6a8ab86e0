using System.Collections;
using OrvexEngine;

// A gift of a rider: granted (the configured amount) and saved when the
// panel starts, announced by the gift reward popup, then made the selected
// rider.
public class GiftNoticePanel : MenuPanel
{
    public const string AmountConfigKey = "gift_amount";

    public string itemId;

    public override void SetArguments(EventPayload arguments)
    {
        itemId = Argument(arguments, 0) as string;
    }

    public override void Start()
    {
        base.Start();
        if (!string.IsNullOrEmpty(itemId))
            StartCoroutine(GrantAndShow());
    }

    // An amount missing from the configuration grants one.
    public IEnumerator GrantAndShow()
    {
        int amount;
        if (!GameConfig.TryGetInt(AmountConfigKey, out amount, 1))
            Debug.LogError("GiftNoticePanel: no amount under " + AmountConfigKey);
        SaveManager.Data.AddItemCount(0, itemId, amount);
        SaveManager.Save();
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(new GiftRewardRequest(0, itemId));
        SelectItem();
    }

    public void SelectItem()
    {
        SaveManager.Data.selectedItemIds[0] = itemId;
        SaveManager.Save();
    }

    public override void Close(EventPayload result)
    {
        CloseAcceptingOnly(result);
    }
}
