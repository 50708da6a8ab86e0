using System;
using System.Collections.Generic;

// Requests to a clock whose answers are events that name no request: every
// request asks the clock, and an answer serves every request still waiting,
// each once. So a request the clock drops still gets the next answer, and an
// answer with nobody waiting is let go.
public sealed class ServerTimeRequests
{
    sealed class Waiting
    {
        public Action<long> seconds;
        public Action<string> failed;
    }

    readonly Action ask;
    List<Waiting> waiting = new List<Waiting>();

    public ServerTimeRequests(Action ask)
    {
        this.ask = ask;
    }

    public int WaitingCount
    {
        get { return waiting.Count; }
    }

    public void Add(Action<long> seconds, Action<string> failed)
    {
        waiting.Add(new Waiting { seconds = seconds, failed = failed });
        ask();
    }

    public void Answer(long seconds)
    {
        foreach (Waiting request in TakeAll())
            if (request.seconds != null)
                request.seconds(seconds);
    }

    public void Fail(string message)
    {
        foreach (Waiting request in TakeAll())
            if (request.failed != null)
                request.failed(message);
    }

    // Requests made while answering wait for the next answer.
    List<Waiting> TakeAll()
    {
        List<Waiting> answered = waiting;
        waiting = new List<Waiting>();
        return answered;
    }
}
