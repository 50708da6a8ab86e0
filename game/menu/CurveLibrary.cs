using OrvexEngine;

// Nine curves designed in the scene, handed out by kind. The first instance
// stays registered.
public class CurveLibrary : MonoBehaviour
{
    public static CurveLibrary Instance;

    public AnimationCurve curve0;
    public AnimationCurve curve1;
    public AnimationCurve curve2;
    public AnimationCurve curve3;
    public AnimationCurve curve4;
    public AnimationCurve curve5;
    public AnimationCurve curve6;
    public AnimationCurve curve7;
    public AnimationCurve curve8;

    void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    // A kind outside the library gives no curve rather than an error.
    public AnimationCurve Get(CurveKind kind)
    {
        switch (kind)
        {
            case CurveKind.Kind0: return curve0;
            case CurveKind.Kind1: return curve1;
            case CurveKind.Flight: return curve2;
            case CurveKind.Kind3: return curve3;
            case CurveKind.Kind4: return curve4;
            case CurveKind.Kind5: return curve5;
            case CurveKind.Kind6: return curve6;
            case CurveKind.Kind7: return curve7;
            case CurveKind.Kind8: return curve8;
            default: return null;
        }
    }
}
