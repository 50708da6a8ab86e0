using System.Collections;
using OrvexEngine;

// The wait for the player's intro animation at the race start: done once one
// of the intro states has played 85 %, or after 2.75 s of frame time
// whatever the animator does; then the race start goes on.
public partial class AssetSetLoader
{
    // Broadcast (no arguments) once the intro is over.
    public const string IntroDoneEvent = "IntroDone";
    public static readonly string[] IntroStates = { "Intro", "IntroSpecial", "IntroBoard" };
    public const float IntroDoneShare = 0.85f;
    public const float IntroLongestSeconds = 2.75f;

    // What follows the intro at the race start; its owner plugs it in.
    public static System.Action ContinueRaceStart = () => { };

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
