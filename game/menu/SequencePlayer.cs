using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Plays named clips on its own object, one at a time, and applies them to
// the transform and to the colour of its renderer, sprite and text label
// (and optionally those of its direct children).
public class SequencePlayer : BaseBehaviour
{
    public const string PressClipName = "press";
    public const string ReleaseClipName = "release";
    public const string DefaultInitialClipName = "initial";
    const string PlayRoutineName = "PlayRoutine";
    const string ColourProperty = "_Color";

    public List<SequenceClip> clips = new List<SequenceClip>();
    public SequenceClip current;
    public string startClipName = string.Empty;
    public string initialClipName = DefaultInitialClipName;
    public ToolkitSprite sprite;
    public TextLabel textMesh;
    public List<Renderer> childRenderers = new List<Renderer>();
    public List<ToolkitSprite> childSprites = new List<ToolkitSprite>();
    public List<TextLabel> childTextMeshes = new List<TextLabel>();
    public int gizmoSamples = 40;
    public float gizmoSize = 1f;
    public float gizmoDirectionLength = 2f;
    public bool playOnStart;
    public bool snapToEndOnStop;
    public bool useRealtime;
    public bool chainClips;
    public bool holdIndex;
    public bool addPressReleaseClips;
    public bool applyInitialClip;
    public bool baseCaptured;
    public bool componentsCollected;
    public int index;
    public bool playing;
    public bool paused;

    public override void Awake()
    {
        // Set-up may run again after fields changed; the button clips come once.
        if (addPressReleaseClips && !HasClip(PressClipName))
        {
            clips.Add(MakeScaleClip(PressClipName, 0.075f, 1f, 1.1f));
            clips.Add(MakeScaleClip(ReleaseClipName, 0.125f, 1.1f, 1f));
        }
        foreach (SequenceClip clip in clips)
            clip.SetTarget(CachedTransform);
        CollectComponents();
        ApplyInitialClip();
    }

    public override void Start()
    {
        if (!playOnStart)
            return;
        if (startClipName == string.Empty)
            PlayCurrent(true);
        else
            PlayByName(startClipName, true);
    }

    static SequenceClip MakeScaleClip(string clipName, float duration, float from, float to)
    {
        var clip = new SequenceClip(clipName);
        clip.duration = duration;
        SequenceChannel scale = clip.channels[SequenceClip.ScaleChannel];
        scale.enabled = true;
        scale.keys.Add(new Vector4(from, from, from, from));
        scale.keys.Add(new Vector4(to, to, to, to));
        return clip;
    }

    int FindClip(string clipName)
    {
        for (int i = 0; i < clips.Count; ++i)
        {
            if (string.Equals(clips[i].name, clipName, System.StringComparison.Ordinal))
                return i;
        }
        return -1;
    }

    public Coroutine PlayByName(string clipName, bool restart)
    {
        int found = FindClip(clipName);
        return found < 0 ? null : PlayIndex(found, restart);
    }

    public Coroutine PlayIndex(int clipIndex, bool restart)
    {
        if (!enabled)
            return null;
        CaptureBase();
        if (restart)
        {
            StopCoroutine(PlayRoutineName);
            playing = false;
        }
        return StartCoroutine(PlayRoutineName, clipIndex);
    }

    public Coroutine PlayCurrent(bool restart)
    {
        if (paused)
        {
            paused = false;
            return null;
        }
        if (restart && playing)
            CurrentIndex = index + 1;
        return PlayIndex(index, restart);
    }

    public Coroutine PlayAllFrom(int clipIndex)
    {
        CurrentIndex = clipIndex;
        return StartCoroutine(PlayAll(index));
    }

    IEnumerator PlayAll(int from)
    {
        for (int i = from; i < clips.Count; ++i)
            yield return StartCoroutine(PlayRoutineName, i);
    }

    public bool HasClip(string clipName)
    {
        return FindClip(clipName) >= 0;
    }

    public bool TryGetClip(string clipName, out SequenceClip clip)
    {
        int found = FindClip(clipName);
        clip = found < 0 ? null : clips[found];
        return found >= 0;
    }

    public string GetClipName(int clipIndex)
    {
        return clips[clipIndex].name;
    }

    public void ApplyByName(string clipName, float t)
    {
        int found = FindClip(clipName);
        if (found >= 0)
            ApplyIndex(found, t);
    }

    public void ApplyIndex(int clipIndex, float t)
    {
        CaptureBase();
        current = clips[clipIndex];
        Apply(t);
    }

    public int CurrentIndex
    {
        get { return index; }
        set
        {
            index = value;
            if (index >= clips.Count)
                index = 0;
        }
    }

    public void ResetIndex()
    {
        CurrentIndex = 0;
    }

    public bool IsPlaying()
    {
        return playing;
    }

    public bool IsPaused()
    {
        return paused;
    }

    public void TogglePause()
    {
        paused = !paused;
    }

    public void ForgetBase()
    {
        baseCaptured = false;
    }

    public Color GetInitialColour()
    {
        if (!componentsCollected)
            CollectComponents();
        if (sprite != null)
            return sprite.Color;
        if (textMesh != null)
            return textMesh.Color;
        Renderer shown = CachedRenderer as Renderer;
        if (shown != null && shown.sharedMaterial != null)
            return shown.sharedMaterial.color;
        return Color.white;
    }

    public static Color WithAlpha(Color colour, float alpha)
    {
        colour.a = alpha;
        return colour;
    }

    public void CollectComponents()
    {
        Renderer own = CachedRenderer as Renderer;
        if (!Application.isPlaying && own != null && own.sharedMaterial != null)
            own.sharedMaterial = new Material(own.sharedMaterial);
        sprite = GetComponent<ToolkitSprite>();
        textMesh = GetComponent<TextLabel>();
        childRenderers.Clear();
        childSprites.Clear();
        childTextMeshes.Clear();
        Transform self = CachedTransform;
        for (int i = 0; i < self.childCount; ++i)
        {
            Transform child = self.GetChild(i);
            Renderer childRenderer = child.GetComponent<Renderer>();
            if (childRenderer != null)
            {
                if (!Application.isPlaying && childRenderer.sharedMaterial != null)
                    childRenderer.sharedMaterial = new Material(childRenderer.sharedMaterial);
                childRenderers.Add(childRenderer);
            }
            ToolkitSprite childSprite = child.GetComponent<ToolkitSprite>();
            if (childSprite != null)
                childSprites.Add(childSprite);
            TextLabel childText = child.GetComponent<TextLabel>();
            if (childText != null)
                childTextMeshes.Add(childText);
        }
        componentsCollected = true;
    }

    public void ApplyInitialClip()
    {
        if (!applyInitialClip || clips.Count == 0)
            return;
        int found = FindClip(initialClipName);
        current = clips[found < 0 ? 0 : found];
        Apply(0f);
    }

    public void CaptureBase()
    {
        if (baseCaptured)
            return;
        Transform self = CachedTransform;
        Vector3 p = self.localPosition;
        Vector3 s = self.localScale;
        Vector3 d = self.forward;
        if (Application.isPlaying && applyInitialClip && current != null)
        {
            SequenceChannel position = current.channels[SequenceClip.PositionChannel];
            if (position.enabled && position.keys.Count > 0)
                p -= (Vector3)position.keys[0];
            SequenceChannel scale = current.channels[SequenceClip.ScaleChannel];
            if (scale.enabled && scale.keys.Count > 0)
            {
                Vector4 k = scale.keys[0];
                s = new Vector3(s.x / k.x, s.y / k.y, s.z / k.z);
            }
        }
        foreach (SequenceClip clip in clips)
            clip.SetBase(p, s, d);
        baseCaptured = true;
    }

    float FrameDelta()
    {
        return useRealtime ? RealtimeDelta.Delta : Time.smoothDeltaTime;
    }

    // A plain frame in real time: end-of-frame waits stand still with the time scale.
    object FrameWait()
    {
        return useRealtime ? (object)0 : new WaitForEndOfFrame();
    }

    IEnumerator PlayRoutine(int clipIndex)
    {
        if (playing)
            yield break;
        playing = true;
        paused = false;
        CurrentIndex = clipIndex;
        float elapsed = 0f;
        current = clips[index];
        SequenceClip clip = current;
        float remainingDelay = clip.delay;
        while (remainingDelay > 0f)
        {
            remainingDelay -= FrameDelta();
            yield return FrameWait();
        }
        while (elapsed < clip.duration)
        {
            if (paused)
            {
                yield return FrameWait();
                continue;
            }
            Apply(elapsed / clip.duration);
            yield return FrameWait();
            elapsed += FrameDelta();
        }
        Apply(1f);
        if (!holdIndex)
            CurrentIndex = index + 1;
        playing = false;
        if (chainClips)
            PlayCurrent(true);
    }

    // Nothing to apply to once the object is gone (a player torn down at
    // quit disables its components after their transforms).
    public void Apply(float t)
    {
        Transform self = CachedTransform;
        if (current == null || self == null)
            return;
        if (current.channels[SequenceClip.PositionChannel].enabled)
            self.localPosition = current.Evaluate(t, SequenceClip.PositionChannel);
        if (current.channels[SequenceClip.RotationChannel].enabled)
            self.localEulerAngles = current.Evaluate(t, SequenceClip.RotationChannel);
        if (current.channels[SequenceClip.ScaleChannel].enabled)
            self.localScale = current.Evaluate(t, SequenceClip.ScaleChannel);
        if (current.channels[SequenceClip.ColourChannel].enabled || current.colourChildren)
            ApplyColour(t);
    }

    public void ApplyColour(float t)
    {
        Color c = current.Evaluate(t, SequenceClip.ColourChannel);
        bool alphaOnly = current.alphaOnly;
        if (current.channels[SequenceClip.ColourChannel].enabled)
        {
            ColourRenderer(CachedRenderer as Renderer, c, alphaOnly);
            if (sprite != null)
                sprite.Color = Pick(sprite.Color, c, alphaOnly);
            if (textMesh != null)
                textMesh.Color = Pick(textMesh.Color, c, alphaOnly);
        }
        if (current.colourChildren)
        {
            foreach (Renderer child in childRenderers)
                ColourRenderer(child, c, alphaOnly);
            foreach (ToolkitSprite child in childSprites)
            {
                if (child != null)
                    child.Color = Pick(child.Color, c, alphaOnly);
            }
            foreach (TextLabel child in childTextMeshes)
            {
                if (child != null)
                    child.Color = Pick(child.Color, c, alphaOnly);
            }
        }
    }

    static Color Pick(Color own, Color clip, bool alphaOnly)
    {
        return alphaOnly ? WithAlpha(own, clip.a) : clip;
    }

    static void ColourRenderer(Renderer shown, Color c, bool alphaOnly)
    {
        if (shown == null)
            return;
        Material material = Application.isPlaying ? shown.material : shown.sharedMaterial;
        if (material == null || !material.HasProperty(ColourProperty))
            return;
        material.color = Pick(material.color, c, alphaOnly);
    }

    public virtual void OnDisable()
    {
        if (!playing)
            return;
        playing = false;
        paused = false;
        bool toEnd = snapToEndOnStop
            || (addPressReleaseClips && current != null && current.name == ReleaseClipName);
        Apply(toEnd ? 1f : 0f);
    }
}
