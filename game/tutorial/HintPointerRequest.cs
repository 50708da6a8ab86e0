using OrvexEngine;

// What a hint pointer points at and how.
public sealed class HintPointerRequest
{
    public const string DefaultTextKey = "hint_pointer";

    public Transform target;
    public Object content;
    public string textKey = DefaultTextKey;
    public bool firstFlag;
    public bool secondFlag;
    public float x;
    public float y;
    public int anchor = CameraAnchor.Middle;
    public int mode = 1;
    public bool lastFlag = true;
}
