using System.Collections;
using OrvexEngine;

// A component whose named-animation routine the caller waits for: it plays
// the animation of that name and ends when it has stopped.
public class TransitionAnimator : MonoBehaviour
{
    public Coroutine Play(string animationName)
    {
        return StartCoroutine(PlayAndWait(animationName));
    }

    IEnumerator PlayAndWait(string animationName)
    {
        Animation animation = GetComponent<Animation>();
        if (animation == null || !animation.Play(animationName))
            yield break;
        while (animation != null && animation.IsPlaying(animationName))
            yield return null;
    }
}
