using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;
using WyndleUtils;

// The player's cloud mailbox as the game reads it: once the cloud client
// signed in, the inbox is synchronised; each gift in it ({"gift": "<gift
// id>", "product": "<store product id>"}) gives its product's goods through
// the shop's product manager, is shown in a message popup and is erased
// from the inbox. A gift is recorded as granted before its erasure is
// asked for, so one listed again (the erasure lost) is only erased again.
// A gift leaves the inbox only once the save holding it is in the cloud:
// when the cloud's copy is taken instead, the gifts still listed are granted
// again into it. Other messages are left in the inbox.
public class MailboxGifts : SingletonBehaviour<MailboxGifts>
{
    public const string ReceivedKey = "mail_gift_received";
    public const float SignInLimitSeconds = 30f;

    public static Func<bool> SignedIn = () => RewardedAdsManager.Exists && RewardedAdsManager.Instance.IsLoggedIn();
    public static Func<string, bool> Grant = productId => ShopPurchasableManager.Instance.GrantStoreProduct(productId);
    public static Action<string> ShowPopup = text => ScreenPopups.Open(ScreenPopups.Message(text));
    // Whether a popup can be shown now: a gift may arrive before the menu's popup manager is there.
    public static Func<bool> PopupReady = () => SingletonBehaviour<PopupManager>.Exists;
    // (message id, on erased, on refused): the inbox's erasure.
    public static Action<string, Action, Action<HalveryMailbox.ErrorCode>> Erase = (id, erased, refused) =>
        HalveryMailbox.Erase(id, () => erased(), code => refused(code));
    public static Func<string, string> Localize = key => LocalizationStringTable.Instance.GetString(key);
    public static Func<bool> SaveInCloud = () => CloudSaveSwitch.SaveInCloud();

    static readonly string Channel = LogChannel.Store.ToString();
    bool listening;
    // Gifts granted whose erasure waits for their save to reach the cloud.
    readonly List<KeyValuePair<MailboxMessage, string>> waiting = new List<KeyValuePair<MailboxMessage, string>>();
    bool erasing;
    // Texts of gifts granted before a popup could show them.
    readonly List<string> unshown = new List<string>();

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(ConflictHandler.DataReloadedEvent, this, payload => GrantWaitingAgain());
        StartCoroutine(OpenWhenSignedIn());
    }

    public int WaitingCount
    {
        get { return waiting.Count; }
    }

    IEnumerator OpenWhenSignedIn()
    {
        float waited = 0f;
        while (!SignedIn())
        {
            if (waited > SignInLimitSeconds)
                yield break;
            yield return null;
            waited += Time.unscaledDeltaTime;
        }
        Open();
    }

    public void Open()
    {
        if (listening)
            return;
        listening = true;
        HalveryMailbox.MessagesReceived += OnMessagesReceived;
        HalveryMailbox.Initialize();
        HalveryMailbox.Sync();
    }

    public void OnMessagesReceived(List<MailboxMessage> messages)
    {
        foreach (MailboxMessage message in messages)
            Receive(message);
    }

    // True when the message was a gift (granted now or before).
    public bool Receive(MailboxMessage message)
    {
        string giftId, productId;
        if (!ReadGift(message, out giftId, out productId))
            return false;
        string record = "mail:" + giftId;
        if (GrantedVouchers.Contains(record))
        {
            WyndleLog.Log("Mail: gift " + giftId + " was granted before; erased again", Channel);
        }
        else
        {
            WyndleLog.Log("Mail: gift " + giftId + " for " + productId, Channel);
            if (!Grant(productId))
                return false;
            GrantedVouchers.Record(record);
            unshown.Add(Localize(ReceivedKey));
            ShowUnshown();
        }
        foreach (KeyValuePair<MailboxMessage, string> entry in waiting)
            if (entry.Key.MessageId == message.MessageId)
                return true;
        waiting.Add(new KeyValuePair<MailboxMessage, string>(message, giftId));
        EraseSaved();
        if (waiting.Count > 0 && !erasing)
            StartCoroutine(EraseOnceSaved());
        return true;
    }

    public void Update()
    {
        if (unshown.Count > 0)
            ShowUnshown();
    }

    void ShowUnshown()
    {
        if (!PopupReady())
            return;
        foreach (string text in unshown)
            ShowPopup(text);
        unshown.Clear();
    }

    IEnumerator EraseOnceSaved()
    {
        erasing = true;
        WyndleLog.Log("Mail: gifts leave the inbox once the save holding them is in the cloud", Channel);
        while (waiting.Count > 0)
        {
            yield return null;
            EraseSaved();
        }
        erasing = false;
    }

    void EraseSaved()
    {
        if (waiting.Count == 0 || !SaveInCloud())
            return;
        var erasable = new List<KeyValuePair<MailboxMessage, string>>(waiting);
        waiting.Clear();
        foreach (KeyValuePair<MailboxMessage, string> entry in erasable)
        {
            string giftId = entry.Value;
            Erase(entry.Key.MessageId,
                () => WyndleLog.Log("Mail: gift " + giftId + " erased", Channel),
                code => WyndleLog.Log("Mail: gift " + giftId + " not erased, " + code, Channel));
        }
    }

    // The cloud's copy replaced the save the waiting gifts were granted into.
    void GrantWaitingAgain()
    {
        foreach (KeyValuePair<MailboxMessage, string> entry in waiting)
        {
            string giftId, productId;
            if (!ReadGift(entry.Key, out giftId, out productId))
                continue;
            WyndleLog.Log("Mail: gift " + giftId + " granted again into the save taken from the cloud", Channel);
            Grant(productId);
        }
    }

    // A gift names itself and a product; anything else is no gift.
    public static bool ReadGift(MailboxMessage message, out string giftId, out string productId)
    {
        giftId = productId = null;
        if (message == null || string.IsNullOrEmpty(message.Content))
            return false;
        JObject content;
        try
        {
            content = JToken.Parse(message.Content) as JObject;
        }
        catch (JsonException)
        {
            return false;
        }
        if (content == null)
            return false;
        giftId = DataDocument.ToText(content["gift"]);
        productId = DataDocument.ToText(content["product"]);
        return !string.IsNullOrEmpty(giftId) && !string.IsNullOrEmpty(productId);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (listening)
        {
            HalveryMailbox.MessagesReceived -= OnMessagesReceived;
            listening = false;
        }
        base.OnDestroy();
    }
}
