using System.Collections;
using OrvexEngine;

// The race start: the race session's set-up hands the race over (the
// loader's ready event, once per race), the player's intro animation is
// waited for, done once one of the intro states has played 85 %, or after
// 2.75 s of frame time whatever the animator does; then the level's
// countdown opens, whose release starts the race.
public partial class AssetSetLoader
{
    // Broadcast (no arguments) once the intro is over.
    public const string IntroDoneEvent = "IntroDone";
    public static readonly string[] IntroStates = { "Intro", "IntroSpecial", "IntroBoard" };
    public const float IntroDoneShare = 0.85f;
    public const float IntroLongestSeconds = 2.75f;

    // What follows the intro at the race start: the loader's countdown.
    public static readonly System.Action DefaultContinueRaceStart = () =>
    {
        if (Exists)
            Instance.OpenCountdown();
    };
    public static System.Action ContinueRaceStart = DefaultContinueRaceStart;

    // The level's countdown, opened after the intro.
    public CountdownPanel countdownPanel;
    bool raceStartBegun;

    // The session's set-up hands the race over each time it is queued (the
    // later tile sets' too); only the first, before the race runs, starts it.
    public void OnRaceHandedOver()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (raceStartBegun || session == null || !session.raceReady || session.raceBegun)
            return;
        raceStartBegun = true;
        Debug.Log("AssetSetLoader: the race is handed over; the intro plays");
        StartCoroutine(WaitForIntroAnimation());
    }

    public void OpenCountdown()
    {
        if (countdownPanel != null)
        {
            Debug.Log("AssetSetLoader: the intro is over; the countdown opens");
            countdownPanel.Open();
            return;
        }
        // A level without a countdown races at once, unless its own script
        // has started the race already.
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session == null || session.raceBegun)
            return;
        Debug.Log("AssetSetLoader: the intro is over; no countdown, the race starts");
        CountdownPanel.ReleaseRace(session);
    }

    public IEnumerator WaitForIntroAnimation()
    {
        RacerController controller = RaceSession.Instance;
        Animator animator = controller != null ? controller.riderAnimator : null;
        bool done = false;
        float elapsed = 0f;
        while (!done)
        {
            elapsed += Time.deltaTime;
            yield return new WaitForEndOfFrame();
            if (animator != null)
            {
                AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
                if (IsIntroState(state))
                    done = state.normalizedTime >= IntroDoneShare;
            }
            if (elapsed > IntroLongestSeconds)
                done = true;
        }
        EventBus.Broadcast(IntroDoneEvent);
        ContinueRaceStart();
    }

    static bool IsIntroState(AnimatorStateInfo state)
    {
        foreach (string name in IntroStates)
            if (state.IsName(name))
                return true;
        return false;
    }
}
