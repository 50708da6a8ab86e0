using System;
using OrvexEngine;

// Plays sprite animation clips on a toolkit sprite: `Play` starts the
// current clip (the default clip while none is set) from its first frame;
// the clip plays once, stays on its last frame and then no longer plays.
// A clip without frames ends at once.
public class SpriteAnimator : BaseBehaviour
{
    public ToolkitSprite sprite;
    public SpriteAnimationClip[] clips = new SpriteAnimationClip[0];
    // Index into clips; the clip played before any other was chosen.
    public int defaultClipIndex;

    SpriteAnimationClip current;
    bool playing;
    float elapsed;
    int shownFrame = -1;

    public SpriteAnimationClip DefaultClip
    {
        get { return defaultClipIndex >= 0 && defaultClipIndex < clips.Length ? clips[defaultClipIndex] : null; }
    }

    public SpriteAnimationClip CurrentClip
    {
        get { return current; }
    }

    public bool Playing
    {
        get { return playing; }
    }

    public bool IsPlaying(SpriteAnimationClip clip)
    {
        return playing && clip != null && clip == current;
    }

    public SpriteAnimationClip GetClipByName(string name)
    {
        return Array.Find(clips, c => c != null && string.Equals(c.name, name, StringComparison.Ordinal));
    }

    public void Play()
    {
        Play(current ?? DefaultClip);
    }

    // False, and nothing played, for a name no clip has.
    public bool Play(string name)
    {
        SpriteAnimationClip clip = GetClipByName(name);
        if (clip != null)
            Play(clip);
        return clip != null;
    }

    public void Play(SpriteAnimationClip clip)
    {
        current = clip;
        elapsed = 0f;
        shownFrame = -1;
        playing = clip != null && clip.frames.Length > 0;
        if (playing)
            ShowFrame(0);
    }

    public void Stop()
    {
        playing = false;
    }

    public void Update()
    {
        if (!playing)
            return;
        elapsed += Time.deltaTime;
        int frame = current.framesPerSecond > 0f ? (int)(elapsed * current.framesPerSecond) : current.frames.Length;
        if (frame >= current.frames.Length)
        {
            ShowFrame(current.frames.Length - 1);
            playing = false;
            return;
        }
        ShowFrame(frame);
    }

    void ShowFrame(int frame)
    {
        if (frame == shownFrame)
            return;
        shownFrame = frame;
        if (sprite != null)
            sprite.SetSprite(current.frames[frame]);
    }
}
