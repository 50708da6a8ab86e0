namespace OrvexEngine
{
    // How a texture fills the rect it is drawn into.
    public enum TextureFit
    {
        FillStretched = 0,
        FillCropped = 1,
        FitInside = 2,
    }
}
