namespace OrvexEngine.UI
{
    public enum CanvasScaleMode
    {
        FixedPixelSize = 0,
        ScaleToReferenceResolution = 1,
        FixedPhysicalSize = 2,
    }
}
