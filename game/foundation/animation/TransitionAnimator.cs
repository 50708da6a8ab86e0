using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A component whose named-animation routine the caller waits for: it plays
// the animation of that name and ends when it has stopped. An animation
// its object lacks is named once and the routine ends at once, so the
// caller goes on without it.
public class TransitionAnimator : MonoBehaviour
{
    readonly HashSet<string> missingNamed = new HashSet<string>();

    public Coroutine Play(string animationName)
    {
        return StartCoroutine(PlayAndWait(animationName));
    }

    IEnumerator PlayAndWait(string animationName)
    {
        Animation animation = GetComponent<Animation>();
        if (animation == null || animation.GetClip(animationName) == null || !animation.Play(animationName))
        {
            if (missingNamed.Add(animationName))
                Debug.LogWarning("TransitionAnimator: " + name + " has no animation " + animationName);
            yield break;
        }
        Debug.Log("TransitionAnimator: " + name + " plays " + animationName);
        while (animation != null && animation.IsPlaying(animationName))
            yield return null;
    }
}
