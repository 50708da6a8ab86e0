using System.Collections.Generic;
using OrvexEngine;

// Lets the LAN worker thread log: texts wait here until the main thread
// flushes them to the engine log. Each list is its own lock, so an append
// waits at most for the flush of that one list.
public static class ThreadLogBuffer
{
    static readonly List<string> messages = new List<string>();
    static readonly List<string> warnings = new List<string>();
    static readonly List<string> errors = new List<string>();

    public static void Log(string text)
    {
        Append(messages, text);
    }

    public static void Warn(string text)
    {
        Append(warnings, text);
    }

    public static void Error(string text)
    {
        Append(errors, text);
    }

    // Messages, then warnings, then errors, each in the order written.
    public static void Flush()
    {
        lock (messages)
        {
            foreach (string text in messages)
                Debug.Log(text);
            messages.Clear();
        }
        lock (warnings)
        {
            foreach (string text in warnings)
                Debug.LogWarning(text);
            warnings.Clear();
        }
        lock (errors)
        {
            foreach (string text in errors)
                Debug.LogError(text);
            errors.Clear();
        }
    }

    static void Append(List<string> list, string text)
    {
        lock (list)
            list.Add(text);
    }
}
