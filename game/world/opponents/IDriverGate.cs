using OrvexEngine;

// A gate that holds a computer racer back until it opens.
public interface IDriverGate
{
    bool IsOpen { get; }
}
