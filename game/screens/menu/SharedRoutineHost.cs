using OrvexEngine;

// Where the screens run routines that must outlive the screen that starts
// them: the coroutine scheduler's behaviour, else the kept foundation host.
public static class SharedRoutineHost
{
    public static MonoBehaviour Get()
    {
        return CoroutineScheduler.Exists ? (MonoBehaviour)CoroutineScheduler.Instance : PersistentCoroutineHost.Get();
    }
}
