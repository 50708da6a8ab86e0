namespace OrvexEngine.Events
{
    // What a saved listener passes to its method.
    public enum ListenerArgumentMode
    {
        EventDefined = 0,
        Void = 1,
        Object = 2,
        Int = 3,
        Float = 4,
        String = 5,
        Bool = 6,
    }
}
