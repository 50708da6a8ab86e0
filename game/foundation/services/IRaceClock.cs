// The race session's clock: whether a session exists and its elapsed time in
// seconds (advanced by the frame time each frame).
public interface IRaceClock
{
    bool Exists { get; }
    float ElapsedTime { get; }
}
