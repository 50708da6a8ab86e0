// The gameplay-video recording plug-in: metadata for the recorded race and
// the call that closes the recording.
public interface IGameplayRecorder
{
    void SetMetadata(int kind, string key, string value);
    void FinishRecording();
    void StartRecording();
}

// The recorder of a device without video recording.
public sealed class NoGameplayRecorder : IGameplayRecorder
{
    public void SetMetadata(int kind, string key, string value) { }
    public void FinishRecording() { }
    public void StartRecording() { }
}

public static class GameplayRecording
{
    public static IGameplayRecorder Recorder = new NoGameplayRecorder();
}
