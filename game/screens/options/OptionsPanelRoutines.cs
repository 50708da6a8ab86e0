using System.Collections;
using OrvexEngine;

// The options panel's flows: connecting to the social network (with a
// watchdog), the no-connection message, a link opened after a confirmation,
// the confirmed reset, the follow request and its time-out, the extra popup.
public partial class OptionsPanel
{
    // The social login reward popup, the offer of the social reward.
    public const string SocialRewardPrefab = "PopupKind11";
    public const string ExtraPrefab = "OptionsExtra";
    public const string SupportPrefab = "Support";
    public const string NoConnectionKey = "options_no_connection";
    public const string RestoringKey = "options_restoring";
    public const string FollowingKey = "options_following";
    public const string UnfollowingKey = "options_unfollowing";
    public const string FollowUnavailableKey = "options_follow_unavailable";
    public const string FollowTimeoutKey = "options_follow_timeout";
    public const string LinkTitleKey = "options_link_title";
    public const string ResetTitleKey = "options_reset_title";
    public const string ResetMessageKey = "options_reset_message";
    public const string AwaitFollowName = "AwaitFollow";
    public const float FollowTimeoutSeconds = 10.0f;
    public const float ResetPopupDepth = 20.0f;

    // The shared guarded login; a watchdog that finds no login shows the
    // no-connection message.
    public IEnumerator ConnectSocial()
    {
        return SocialConnect.Connect(this, () =>
        {
            busy = false;
            Services.SocialLogIn();
        }, OnConnectFailed, () =>
        {
            EventBus.Broadcast(WaitingPopupCloseEvent);
            StartCoroutine(ShowNoConnection());
        });
    }

    public IEnumerator ShowNoConnection()
    {
        yield return Show(ScreenPopups.Message(Services.Localize(NoConnectionKey)));
        EventBus.Broadcast(SocialLoginChangedEvent);
    }

    public IEnumerator OpenLinkAfterConfirm(string text, string url)
    {
        busy = true;
        PopupDescriptor confirm = ScreenPopups.Confirm(Services.Localize(LinkTitleKey), text);
        yield return Show(confirm);
        while (confirm.result == 0 && PopupManager.Exists)
            yield return new WaitForEndOfFrame();
        if (confirm.result == 1)
            Application.OpenURL(url);
        busy = false;
    }

    public IEnumerator ConfirmReset()
    {
        PopupDescriptor confirm = ScreenPopups.Confirm(Services.Localize(ResetTitleKey), Services.Localize(ResetMessageKey));
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(confirm, 0f, 0f, ResetPopupDepth);
        if (confirm.result != 1)
            yield break;
        Services.ResetProgress();
        Debug.Log("Options: the game's progress was reset");
        SaveManager.SaveEverything();
    }

    // Stopped by name when a follow result arrives first.
    public IEnumerator AwaitFollow()
    {
        Services.RequestFollow(!Services.Followed);
        float timer = FollowTimeoutSeconds;
        while (timer > 0f)
        {
            timer -= Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        EventBus.Broadcast(WaitingPopupCloseEvent);
        yield return new WaitForEndOfFrame();
        Show(ScreenPopups.Message(Services.Localize(FollowTimeoutKey)));
    }

    public IEnumerator ShowExtraPopup()
    {
        yield return Show(Services.Request(ExtraPrefab));
        busy = false;
    }
}
