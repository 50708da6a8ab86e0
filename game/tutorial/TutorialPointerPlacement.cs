using OrvexEngine;

// Where the tutorial pointer goes: attached to a target (local offset) or
// projected in front of one through a camera (screen offset), after a delay.
public sealed class TutorialPointerPlacement
{
    public Transform target;
    // Searched by name when no target is set (attached mode only).
    public string targetName;
    public Camera camera;
    public string layerName;
    public float delay;
    public float offsetX;
    public float offsetY;
    // 0: the first marker, 1: the second.
    public int look;
    public bool attach;
}
