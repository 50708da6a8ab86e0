// The debug report sender: sends a text when its own switch is on, the build
// is a debug build and its address is set.
public interface IDebugReportSender
{
    void Send(string text);
}
