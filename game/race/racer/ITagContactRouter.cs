using System;
using OrvexEngine;

// The per-object table of contact callbacks keyed by the other collider's
// tag, which the engine's trigger messages feed.
public interface ITagContactRouter
{
    void Register(string tag, Action<Collider> callback, int phases);
    void Register(string tag, Action callback, int phases);
}
