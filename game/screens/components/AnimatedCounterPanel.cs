using System.Collections;
using OrvexEngine;

// A panel of counted items whose change is played before it is shown: a
// rise plays the sprite animator's clip to its end, anything else (or a
// panel without an animator) waits the fallback time. What the items are
// is the panel's own: a panel that shows values overrides Refresh.
public class AnimatedCounterPanel : BaseBehaviour
{
    public SpriteAnimator spriteAnimator;
    public float fallbackWait = 0.5f;

    public virtual void Refresh()
    {
    }

    public IEnumerator AnimateChange(int newValue, int oldValue, bool refresh)
    {
        if (spriteAnimator != null && newValue > oldValue)
        {
            spriteAnimator.Play();
            SpriteAnimationClip clip = spriteAnimator.CurrentClip;
            while (spriteAnimator.IsPlaying(clip))
                yield return new WaitForEndOfFrame();
        }
        else
        {
            yield return new WaitForSeconds(fallbackWait);
        }
        if (refresh)
            Refresh();
    }
}
