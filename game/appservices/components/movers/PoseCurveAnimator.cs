using OrvexEngine;

// Plays a transform between two captured poses along ten per-channel curves
// (position, rotation quaternion, scale): forward and restart, or back and
// forth with a wait at each end.
public class PoseCurveAnimator : BaseBehaviour
{
    public GameObject target;
    public AnimationCurve positionXCurve = DefaultCurve();
    public AnimationCurve positionYCurve = DefaultCurve();
    public AnimationCurve positionZCurve = DefaultCurve();
    public AnimationCurve rotationXCurve = DefaultCurve();
    public AnimationCurve rotationYCurve = DefaultCurve();
    public AnimationCurve rotationZCurve = DefaultCurve();
    public AnimationCurve rotationWCurve = DefaultCurve();
    public AnimationCurve scaleXCurve = DefaultCurve();
    public AnimationCurve scaleYCurve = DefaultCurve();
    public AnimationCurve scaleZCurve = DefaultCurve();
    public float forwardDelay;
    public float reverseDelay;
    public bool pingPong;
    public float time;
    public float waitTimer;
    public bool playing = true;
    public bool forward = true;
    public bool ease;
    public Vector3 startPosition = Vector3.zero;
    public Quaternion startRotation = new Quaternion(0f, 0f, 0f, 0f);
    public Vector3 startScale = Vector3.one;
    public Vector3 endPosition = Vector3.zero;
    public Quaternion endRotation = new Quaternion(0f, 0f, 0f, 0f);
    public Vector3 endScale = Vector3.one;

    static AnimationCurve DefaultCurve()
    {
        return AnimationCurve.EaseInOut(0f, 0f, 1f, 1f);
    }

    public bool Play()
    {
        target = CachedGameObject;
        playing = true;
        waitTimer = forwardDelay;
        return true;
    }

    public void CaptureStartPose()
    {
        Capture(out startPosition, out startRotation, out startScale, "Start");
    }

    public void CaptureEndPose()
    {
        Capture(out endPosition, out endRotation, out endScale, "End");
    }

    void Capture(out Vector3 position, out Quaternion rotation, out Vector3 scale, string which)
    {
        target = CachedGameObject;
        Transform t = target.transform;
        position = t.localPosition;
        rotation = t.localRotation;
        scale = t.localScale;
        Debug.Log(which + " pose rotation " + rotation);
        RebuildCurves();
    }

    public void RebuildCurves()
    {
        positionXCurve = Curve(startPosition.x, endPosition.x);
        positionYCurve = Curve(startPosition.y, endPosition.y);
        positionZCurve = Curve(startPosition.z, endPosition.z);
        rotationXCurve = Curve(startRotation.x, endRotation.x);
        rotationYCurve = Curve(startRotation.y, endRotation.y);
        rotationZCurve = Curve(startRotation.z, endRotation.z);
        rotationWCurve = Curve(startRotation.w, endRotation.w);
        scaleXCurve = Curve(startScale.x, endScale.x);
        scaleYCurve = Curve(startScale.y, endScale.y);
        scaleZCurve = Curve(startScale.z, endScale.z);
    }

    AnimationCurve Curve(float from, float to)
    {
        return ease ? AnimationCurve.EaseInOut(0f, from, 1f, to) : AnimationCurve.Linear(0f, from, 1f, to);
    }

    public void SnapToStart()
    {
        target = CachedGameObject;
        Apply(k => k[0].value);
    }

    public void SnapToEnd()
    {
        target = CachedGameObject;
        Apply(k => k[k.length - 1].value);
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        if (!playing)
            return;
        if (waitTimer > 0f)
        {
            waitTimer -= delta;
            return;
        }
        if (forward)
        {
            float endTime = positionXCurve[positionXCurve.length - 1].time;
            if (time < endTime)
            {
                time += delta;
            }
            else if (pingPong)
            {
                forward = false;
                waitTimer = reverseDelay;
            }
            else
            {
                time = 0f;
            }
        }
        if (!forward)
        {
            if (time > 0f)
            {
                time -= delta;
            }
            else if (pingPong)
            {
                forward = true;
                waitTimer = forwardDelay;
            }
        }
        float at = time;
        Apply(k => k.Evaluate(at));
    }

    // The rotation goes to the engine as evaluated, not normalised.
    void Apply(System.Func<AnimationCurve, float> value)
    {
        if (target == null)
            return;
        Transform t = target.transform;
        t.localPosition = new Vector3(value(positionXCurve), value(positionYCurve), value(positionZCurve));
        t.localRotation = new Quaternion(value(rotationXCurve), value(rotationYCurve), value(rotationZCurve), value(rotationWCurve));
        t.localScale = new Vector3(value(scaleXCurve), value(scaleYCurve), value(scaleZCurve));
    }
}
