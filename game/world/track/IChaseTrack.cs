using OrvexEngine;

// A track a chased object can run on: its start piece (the path part).
public interface IChaseTrack
{
    Transform PathPart { get; }
}
