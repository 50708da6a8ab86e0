using System.Collections;
using OrvexEngine;

// The finish cinematic's camera: a trigger starts its animation, which is
// over once its state has played 85 percent. It draws above the race camera.
public sealed class CinematicRig : BaseBehaviour
{
    public const string CinematicTrigger = "PlayFinish";
    public const string CinematicState = "Base Layer.Finish";
    public const float RigDepth = 3.0f;
    public const float EndTime = 0.85f;

    public Camera rigCamera;
    public Animator rigAnimator;
    // The trigger and the state path the animation is played and watched by.
    public string trigger = CinematicTrigger;
    public string statePath = CinematicState;

    public IEnumerator CreatePlayAnimation()
    {
        return PlayAnimation();
    }

    // Frames in any other state keep it waiting; a rig without an animator,
    // or one removed while it plays, ends it.
    IEnumerator PlayAnimation()
    {
        if (rigCamera != null)
            rigCamera.depth = RigDepth;
        if (rigAnimator == null)
            yield break;
        rigAnimator.SetTrigger(trigger);
        int state = Animator.StringToHash(statePath);
        bool done = false;
        while (!done)
        {
            yield return new WaitForEndOfFrame();
            if (rigAnimator == null)
                yield break;
            AnimatorStateInfo info = rigAnimator.GetCurrentAnimatorStateInfo(0);
            if (info.pathHash == state)
                done = info.normalizedTime >= EndTime;
        }
    }
}
