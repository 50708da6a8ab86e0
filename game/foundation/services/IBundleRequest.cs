using System;

// One bundle request. Dispose releases it.
public interface IBundleRequest : IDisposable
{
    bool isDone { get; }
    // Empty or null on success.
    string error { get; }
    // The loaded bundle; null until done or after an error.
    object bundle { get; }
    // Unloads the bundle the request loaded, with its objects.
    void UnloadBundle();
}
