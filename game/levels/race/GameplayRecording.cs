public static class GameplayRecording
{
    public static IGameplayRecorder Recorder = new NoGameplayRecorder();
}
