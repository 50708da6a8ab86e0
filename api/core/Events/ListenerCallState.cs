namespace OrvexEngine.Events
{
    // Off never calls the saved listener; any other value calls it.
    public enum ListenerCallState
    {
        Off = 0,
        EditorAndRuntime = 1,
        RuntimeOnly = 2,
    }
}
