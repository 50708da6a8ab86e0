namespace OrvexEngine.UI
{
    public enum TextInputKind
    {
        Plain = 0,
        Corrected = 1,
        Masked = 2,
    }
}
