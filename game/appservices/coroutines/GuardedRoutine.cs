using System;
using System.Collections;

// Runs a routine so that an exception ends only that routine: the engine does
// not resume a coroutine that waits for one which failed, so a waiter would
// otherwise wait for good. The failure is handed to the caller.
public static class GuardedRoutine
{
    public static IEnumerator Wrap(IEnumerator routine, Action<Exception> onFailure)
    {
        while (true)
        {
            bool more;
            try
            {
                more = routine.MoveNext();
            }
            catch (Exception exception)
            {
                onFailure(exception);
                yield break;
            }
            if (!more)
                yield break;
            yield return routine.Current;
        }
    }
}
