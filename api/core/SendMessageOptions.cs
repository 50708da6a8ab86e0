namespace OrvexEngine
{
    // Accepted by the messages by name; a message nobody receives is not reported either way.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1,
    }
}
