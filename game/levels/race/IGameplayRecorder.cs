// The gameplay-video recording plug-in: metadata for the recorded race and
// the call that closes the recording.
public interface IGameplayRecorder
{
    void SetMetadata(int kind, string key, string value);
    void FinishRecording();
    void StartRecording();
}
