using OrvexEngine;

// Spins about the vertical axis in proportion to the race's current value
// while visible, never slower than minimumStep degrees a frame.
public class RaceSpeedSpinner : BaseBehaviour
{
    const float FrameScale = 30.0f;

    // Whether a race session was there at start.
    public bool raceSession;
    public float factor = 0.05f;
    public float minimumStep = 1.0f;

    public override void Start()
    {
        base.Start();
        raceSession = SceneRaceLink.SessionExists();
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        Renderer shown = CachedRenderer as Renderer;
        if (shown == null || !shown.isVisible)
            return;
        float value = 0f;
        if (raceSession)
        {
            if (SceneRaceLink.Paused())
                return;
            value = SceneRaceLink.TableValue();
        }
        CachedTransform.Rotate(0f, Mathf.Max(value * factor * delta * FrameScale, minimumStep), 0f);
    }
}
