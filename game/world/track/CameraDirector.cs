using System.Collections;
using OrvexEngine;

// The race camera's director: its start sequence plays while the start gate
// holds the racers, and the gate waits for it to finish.
public sealed class CameraDirector : SingletonBehaviour<CameraDirector>
{
    public const string StartSequenceStarted = "StartSequenceStarted";
    public const string StartSequenceEnded = "StartSequenceEnded";

    // Seconds the start sequence shows the lined-up racers.
    public float startSequenceSeconds = 1.0f;

    public IEnumerator StartSequence()
    {
        EventBus.Broadcast(StartSequenceStarted);
        yield return new WaitForSeconds(startSequenceSeconds);
        EventBus.Broadcast(StartSequenceEnded);
    }
}
