using System.Collections.Generic;

// A track piece the environment builder places: its flags, each on or off.
public interface IEnvironmentPiece
{
    IDictionary<int, bool> Flags { get; }
}
