using OrvexEngine;

// Shakes the object's local position towards negative offsets, fading out,
// when a shake is requested: payload [intensity, seconds].
public class ShakeOnEvent : BaseBehaviour
{
    public const string ShakeRequested = "ShakeRequested";

    public float intensityScale = 1f;
    public float intensity;
    public float amplitude;
    public float shakeDuration;
    public float shakeElapsed;
    public Vector3 restPosition;
    public bool shaking;

    public override void Start()
    {
        restPosition = CachedTransform.localPosition;
        EventBus.AddListener(ShakeRequested, this, OnShakeRequested);
    }

    public void OnShakeRequested(EventPayload payload)
    {
        if (payload.Count < 2)
        {
            Debug.LogError("A shake request needs an intensity and a duration");
            return;
        }
        intensity = FloatOf(payload.Get<object>(0));
        shakeDuration = FloatOf(payload.Get<object>(1));
        shakeElapsed = 0f;
        shaking = true;
        Debug.Log("ShakeOnEvent: " + name + " shakes " + intensity.ToString(System.Globalization.CultureInfo.InvariantCulture)
                  + " for " + shakeDuration.ToString(System.Globalization.CultureInfo.InvariantCulture) + " s");
    }

    // A value that is no number counts as 0.
    static float FloatOf(object value)
    {
        try
        {
            return System.Convert.ToSingle(value, System.Globalization.CultureInfo.InvariantCulture);
        }
        catch (System.Exception)
        {
            return 0f;
        }
    }

    void Update()
    {
        if (!shaking)
            return;
        // A duration of 0 or less shows the rest position for its one frame.
        float left = shakeDuration > 0f ? 1f - shakeElapsed / shakeDuration : 0f;
        amplitude = intensity * intensityScale * SequenceClip.GetCurve(SequenceEase.EaseOut).Evaluate(left);
        var offset = new Vector3(Random.Range(-1, 1), Random.Range(-1, 1), Random.Range(-1, 1)) * amplitude;
        CachedTransform.localPosition = restPosition + offset;
        shakeElapsed += Time.deltaTime;
        if (shakeElapsed >= shakeDuration)
        {
            CachedTransform.localPosition = restPosition;
            shaking = false;
        }
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
