using OrvexEngine;

// Plays the default animation of two objects, the first before the second.
public class AnimationPairPlayer : MonoBehaviour
{
    public Component first;
    public Component second;

    public void Play()
    {
        PlayDefault(first);
        PlayDefault(second);
    }

    static void PlayDefault(Component holder)
    {
        Animation animation = holder != null ? holder.GetComponent<Animation>() : null;
        if (animation != null)
            animation.Play();
    }
}
