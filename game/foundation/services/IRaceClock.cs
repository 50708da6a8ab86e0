// The race session's clock: whether a session exists and its elapsed time in
// seconds (advanced by the frame time each frame).
public interface IRaceClock
{
    bool Exists { get; }
    float ElapsedTime { get; }
}

// The debug report sender: sends a text when its own switch is on, the build
// is a debug build and its address is set.
public interface IDebugReportSender
{
    void Send(string text);
}
