using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

public sealed partial class CoroutineScheduler
{
    // One channel: a queue of routines and the runner that starts them in
    // turn. While `running` is false the queue is empty.
    public sealed class CoroutineChannel
    {
        readonly List<IEnumerator> queue = new List<IEnumerator>();
        readonly StartRoutineCallback startRoutine;
        bool running;

        // Bound to the scheduler registered now, not to the one holding the
        // channel; without one the channel cannot run anything.
        public CoroutineChannel()
        {
            CoroutineScheduler scheduler = Instance;
            if (scheduler == null)
                throw new InvalidOperationException("CoroutineScheduler: no scheduler is registered to run a channel");
            startRoutine = scheduler.StartCoroutine;
        }

        public bool IsRunning
        {
            get { return running; }
        }

        public bool HasQueued
        {
            get { return queue.Count > 0; }
        }

        public void Enqueue(IEnumerator routine)
        {
            queue.Add(routine);
            if (running)
                return;
            running = true;
            startRoutine(Run());
        }

        // The caller checks HasQueued first.
        public IEnumerator Dequeue()
        {
            IEnumerator routine = queue[0];
            queue.RemoveAt(0);
            return routine;
        }

        // The runner resumes when the routine it started has ended, and looks
        // at the queue again each time, so routines queued meanwhile run in
        // order without a second runner.
        public IEnumerator Run()
        {
            while (HasQueued)
                yield return startRoutine(GuardedRoutine.Wrap(Dequeue(), ReportFailure));
            running = false;
        }

        // A failing routine is reported like any coroutine failure and ends
        // alone; the channel goes on.
        static void ReportFailure(Exception exception)
        {
            Debug.LogException(exception, Instance);
        }
    }
}
