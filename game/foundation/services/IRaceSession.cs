// The race session: whether it exists, its hold flag, its clear event.
public interface IRaceSession
{
    bool Exists { get; }
    bool Hold { get; set; }
    string ClearEventName { get; }
}
