using System.Collections;
using OrvexEngine;

// What the race overlay presents: the mission banner, the instruction hint
// with its wait, the race controls, and the close once the notification
// banners are idle.
public partial class RaceOverlayScreen
{
    public const string BannerShowName = RevealElement.IntroSequenceName;
    public const string BannerHideName = RevealElement.OutroSequenceName;
    public const string HintShowName = "show";
    public const string HintHideName = HideSequenceName;
    public const string ControlsShowName = "show";
    public const string TapContinueEvent = "RaceHintTapped";
    public const float BannerHoldSeconds = 2f;
    public const string ControlsShownLog = "RaceOverlayScreen: race controls shown frame ";
    public const string ClosedLog = "RaceOverlayScreen: closed after the race frame ";

    // One banner at a time: a request while one runs is dropped.
    public IEnumerator ShowMissionBanner()
    {
        if (missionBanner == null || bannerBusy || Services.CurrentMissionStatus != 0)
            yield break;
        bannerBusy = true;
        missionBanner.gameObject.SetActive(true);
        missionBanner.SetSnapToEndOnStop(false);
        yield return missionBanner.PlayAll(BannerShowName);
        yield return new WaitForSeconds(BannerHoldSeconds);
        missionBanner.SetSnapToEndOnStop(true);
        yield return missionBanner.PlayAll(BannerHideName);
        bannerBusy = false;
    }

    // A later hint takes over the same box at once.
    public IEnumerator ShowHint(string key, bool accent, IEnumerator wait)
    {
        if (string.IsNullOrEmpty(key))
            yield break;
        if (hintImage != null)
            hintImage.SetKey(key);
        SetShown(hintRoot, true);
        SetShown(hintAccent, accent);
        if (hintPlayer != null)
            yield return hintPlayer.PlayByName(HintShowName, true);
        yield return StartCoroutine(wait);
        if (hintPlayer != null)
            yield return hintPlayer.PlayByName(HintHideName, true);
        SetShown(hintRoot, false);
        SetShown(hintAccent, false);
    }

    public IEnumerator WaitForTap()
    {
        tapWaiting = true;
        while (tapWaiting)
            yield return new WaitForEndOfFrame();
        EventBus.Broadcast(TapContinueEvent);
    }

    public static IEnumerator WaitSeconds(float seconds)
    {
        yield return new WaitForSeconds(seconds);
    }

    public IEnumerator RevealControls()
    {
        TouchQuery.TouchEnabled = true;
        SetShown(controlsObject, true);
        Debug.Log(ControlsShownLog + Time.frameCount);
        yield return new WaitForEndOfFrame();
        if (controlsPlayer != null)
            controlsPlayer.PlayByName(ControlsShowName, false);
    }

    public IEnumerator CloseWhenBannersIdle()
    {
        yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        while (Services.AnyBannerBusy)
            yield return new WaitForEndOfFrame();
        Debug.Log(ClosedLog + Time.frameCount);
        gameObject.SetActive(false);
    }
}
