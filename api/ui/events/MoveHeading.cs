namespace OrvexEngine.EventSystems
{
    public enum MoveHeading
    {
        Left = 0,
        Up = 1,
        Right = 2,
        Down = 3,
        None = 4,
    }
}
