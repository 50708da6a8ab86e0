using OrvexEngine;

// The bindings' log: level 1 writes everything, 0 only warnings and errors,
// any other level nothing. The manager sets the level when it wakes.
public static class HalveryLog
{
    public static int level = 0;

    public static void Log(object message)
    {
        if (level == 1)
            Debug.Log(message);
    }

    public static void Log(object message, Object context)
    {
        if (level == 1)
            Debug.Log(message, context);
    }

    public static void LogWarning(object message)
    {
        if (level == 0 || level == 1)
            Debug.LogWarning(message);
    }

    public static void LogWarning(object message, Object context)
    {
        if (level == 0 || level == 1)
            Debug.LogWarning(message, context);
    }

    public static void LogError(object message)
    {
        if (level == 0 || level == 1)
            Debug.LogError(message);
    }

    public static void LogError(object message, Object context)
    {
        if (level == 0 || level == 1)
            Debug.LogError(message, context);
    }
}
