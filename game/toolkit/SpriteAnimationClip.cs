using System;

// A sprite animation: sprite names of the animator's sprite shown in order
// at a frame rate, once.
[Serializable]
public sealed class SpriteAnimationClip
{
    public string name;
    public string[] frames = new string[0];
    public float framesPerSecond = 15f;

    // Seconds from the first frame shown to the end of the last.
    public float Duration
    {
        get { return framesPerSecond > 0f ? frames.Length / framesPerSecond : 0f; }
    }
}
