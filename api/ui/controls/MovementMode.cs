namespace OrvexEngine.UI
{
    public enum MovementMode
    {
        Free = 0,
        Elastic = 1,
        Clamped = 2,
    }
}
