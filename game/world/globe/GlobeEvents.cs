// Event names between the globe, its spinner, its environment and the map screen.
public static class GlobeEvents
{
    public const string Rotated = "GlobeRotated";
    public const string InputEnabled = "GlobeInputEnabled";
    public const string CanTurnBack = "GlobeCanTurnBack";
    public const string CanTurnOn = "GlobeCanTurnOn";
    public const string SetAngle = "GlobeSetAngle";
    public const string SetTilt = "GlobeSetTilt";
    public const string SetRotation = "GlobeSetRotation";
    public const string CurrentFace = "GlobeCurrentFace";
    public const string FrontierAngle = "GlobeFrontierAngle";
    public const string FaceChanged = "GlobeFaceChanged";
    public const string BlendPaused = "GlobeBlendPaused";
    public const string BlendResumed = "GlobeBlendResumed";
    public const string GlobeLayer = "Globe";
}
