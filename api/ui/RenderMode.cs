namespace OrvexEngine
{
    // How a root canvas reaches the screen.
    public enum RenderMode
    {
        Overlay = 0,
        CameraScreen = 1,
        World = 2,
    }
}
