using System;

// The cloud's server clock as the backend client asks it: whole seconds
// since 1970, UTC; every call answers once, later, on the main thread.
public interface ICloudClock
{
    void RequestTime(Action<long> seconds, Action<string> failed);
}
