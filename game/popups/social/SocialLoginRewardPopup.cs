using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Invites the player to log in to the social network and shows what that
// gives: two attribute icons, two image keys and the coins and gems of the
// reward entry the configuration names, each with its unit. Closes once the
// player is logged in.
public class SocialLoginRewardPopup : MenuPanel
{
    public const string RewardEntryConfigKey = "social_login_reward";
    public const string PrimaryIconPrefix = "Icons/Attributes/";
    public const string SecondaryIconPrefix = "Icons/AttributesSmall/";
    public const string CoinsValueKey = "social_reward_coins_value";
    public const string GemsValueKey = "social_reward_gems_value";
    public const string ValuePlaceholder = "value";

    public UIItem connectButton;
    public OwnableEntry rewardEntry;
    public ToolkitSprite primaryIcon;
    public ToolkitSprite secondaryIcon;
    public LocalizedTemplateText primaryImage;
    public LocalizedTemplateText secondaryImage;
    public LocalizedTextMesh secondValueLabel;
    public LocalizedTextMesh firstValueLabel;
    public bool waiting;

    public override void SetArguments(EventPayload arguments)
    {
        ShowReward();
    }

    public void ShowReward()
    {
        EventBus.AddListener(SocialConnect.LoginChangedEvent, this, OnSocialLoginChanged);
        rewardEntry = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(RewardEntryConfigKey));
        if (connectButton != null)
            connectButton.onClick += b => OnConnectPressed();
        if (rewardEntry == null)
        {
            Debug.LogError("SocialLoginRewardPopup: no reward entry configured");
            return;
        }
        var byKind = new Dictionary<int, OwnableVariant>();
        foreach (OwnableVariant attribute in rewardEntry.Variants ?? new List<OwnableVariant>())
            byKind[OwnableTexts.Type(attribute)] = attribute;
        OwnableVariant found;
        if (byKind.TryGetValue(6, out found))
            ShowAttribute(primaryIcon, PrimaryIconPrefix, primaryImage, found);
        if (byKind.TryGetValue(5, out found))
            ShowAttribute(secondaryIcon, SecondaryIconPrefix, secondaryImage, found);
        if (byKind.TryGetValue(1, out found) && firstValueLabel != null)
            firstValueLabel.Key = ValueText(CoinsValueKey, found.Value);
        if (byKind.TryGetValue(2, out found) && secondValueLabel != null)
            secondValueLabel.Key = ValueText(GemsValueKey, found.Value);
    }

    static void ShowAttribute(ToolkitSprite icon, string prefix, LocalizedTemplateText image, OwnableVariant attribute)
    {
        if (icon != null)
            LocalizedSprite.LoadSpriteCollection(icon, prefix + OwnableTexts.SpriteName(attribute), true);
        if (image != null)
            image.SetKey(OwnableTexts.NameKey(attribute));
    }

    // The value up to its first full stop, in the text of its currency.
    public static string ValueText(string key, string value)
    {
        string whole = value ?? string.Empty;
        int stop = whole.IndexOf('.');
        string shown = stop >= 0 ? whole.Substring(0, stop) : whole;
        return LocalizationStringTable.Instance.GetStringWithReplacements(key,
            new Dictionary<string, string> { { ValuePlaceholder, shown } });
    }

    public void OnConnectPressed()
    {
        if (SocialConnect.IsLoggedIn || waiting)
            return;
        waiting = true;
        StartCoroutine(ConnectRoutine());
    }

    IEnumerator ConnectRoutine()
    {
        waiting = true;
        yield return StartCoroutine(SocialConnect.Connect(this, StartLogIn, OnConnectFailed, () =>
        {
            EventBus.Broadcast(PopupEvents.BusyFinished);
            StartCoroutine(SocialConnect.ShowFailure());
        }));
    }

    public void StartLogIn()
    {
        waiting = false;
        SocialConnect.LogIn();
    }

    public void OnConnectFailed()
    {
        waiting = false;
        EventBus.Broadcast(PopupEvents.BusyFinished);
        StartCoroutine(SocialConnect.ShowFailure());
    }

    public void OnSocialLoginChanged(EventPayload payload)
    {
        EventBus.Broadcast(PopupEvents.BusyFinished);
        StartCoroutine(CloseIfLoggedIn());
    }

    IEnumerator CloseIfLoggedIn()
    {
        yield return new WaitForEndOfFrame();
        if (SocialConnect.IsLoggedIn)
            Close(new EventPayload(new object[] { AcceptResult }));
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }
}
