using System.Collections;
using OrvexEngine;

// The follow request's answers: any of the three stops the time-out and
// shows what happened; a change of the follow state elsewhere refreshes the
// toggle; a log-out elsewhere is told in a message.
public partial class OptionsPanel
{
    public const string FollowStateChangedEvent = "FollowStateChanged";
    public const string FollowSucceededEvent = "FollowSucceeded";
    public const string FollowFailedEvent = "FollowFailed";
    // [code string]
    public const string FollowResultEvent = "FollowResult";
    public const string SocialLoggedOutEvent = "SocialLoggedOut";
    public const string FollowAlreadyCode = "already_following";
    public const string FollowAccountMissingCode = "account_missing";
    public const string FollowedKey = "options_followed";
    public const string FollowFailedKey = "options_follow_failed";
    public const string FollowAlreadyKey = "options_follow_already";
    public const string FollowAccountMissingKey = "options_follow_account_missing";
    public const string LoggedOutKey = "options_logged_out";

    void ListenToSocialAnswers()
    {
        EventBus.AddListener(SocialLoggedOutEvent, this, p => Show(ScreenPopups.Message(Services.Localize(LoggedOutKey))));
        EventBus.AddListener(FollowStateChangedEvent, this, p => RefreshFollow());
        EventBus.AddListener(FollowSucceededEvent, this, p => OnFollowResult(true));
        EventBus.AddListener(FollowFailedEvent, this, p => OnFollowResult(false));
        EventBus.AddListener(FollowResultEvent, this, p => OnFollowResult(p.Count > 0 ? p.Get<string>(0) : null));
    }

    public void OnFollowResult(bool succeeded)
    {
        StopCoroutine(AwaitFollowName);
        StartCoroutine(ShowFollowMessage(Services.Localize(succeeded ? FollowedKey : FollowFailedKey)));
    }

    // A code the panel does not know ends the wait and shows nothing.
    public void OnFollowResult(string code)
    {
        StopCoroutine(AwaitFollowName);
        if (code == FollowAlreadyCode)
            StartCoroutine(ShowFollowResult(FollowAlreadyKey));
        else if (code == FollowAccountMissingCode)
            StartCoroutine(ShowFollowResult(FollowAccountMissingKey));
    }

    public IEnumerator ShowFollowResult(string textKey)
    {
        EventBus.Broadcast(WaitingPopupCloseEvent, true);
        Show(ScreenPopups.Message(Services.Localize(textKey)));
        yield break;
    }

    public IEnumerator ShowFollowMessage(string text)
    {
        EventBus.Broadcast(WaitingPopupCloseEvent);
        yield return new WaitForEndOfFrame();
        Show(ScreenPopups.Message(text));
    }
}
