namespace OrvexEngine.UI
{
    public enum SpriteFillKind
    {
        Horizontal = 0,
        Vertical = 1,
        Sweep90 = 2,
        Sweep180 = 3,
        Sweep360 = 4,
    }
}
