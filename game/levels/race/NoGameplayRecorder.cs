// The recorder of a device without video recording.
public sealed class NoGameplayRecorder : IGameplayRecorder
{
    public void SetMetadata(int kind, string key, string value) { }
    public void FinishRecording() { }
    public void StartRecording() { }
}
