using System;
using OrvexEngine;

// Fades an additive camera state in, holds it while its hold time runs, then
// fades it out; stepped once per fixed tick.
public sealed class CameraBlendRunner
{
    const string NeutralName = "neutral";

    public CameraBlendState current;
    public CameraBlendState target;
    public float progress;
    public float elapsed;
    public bool fadingIn = true;

    public CameraBlendRunner(CameraBlendState target)
    {
        this.target = target;
        current = CameraBlendState.CreateDefault(NeutralName, false);
        current.flags = target.flags;
    }

    // True while the runner is still active.
    public bool Step()
    {
        float tick = Time.fixedDeltaTime;
        if (fadingIn)
            progress += tick / target.fadeInTime;
        else
            progress -= tick / target.fadeOutTime;
        if (progress >= 0f && progress <= 1f)
            current.Blend(CameraBlendState.CreateDefault(NeutralName, false), target, progress);
        if (target.hasHoldTime)
        {
            elapsed += tick;
            if (elapsed >= target.holdTime)
                fadingIn = false;
        }
        progress = Mathf.Clamp01(progress);
        return fadingIn || progress > 0f;
    }

    public bool IsTarget(string name)
    {
        return string.Equals(target.name, name, StringComparison.Ordinal);
    }
}
