namespace OrvexEngine.UI
{
    public enum SpriteImageKind
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    }
}
