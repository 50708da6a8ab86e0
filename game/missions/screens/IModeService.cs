using System;
using OrvexEngine;

// The mode service of the track: prepares a special race mode and then
// calls back (into a screen's transition).
public interface IModeService
{
    void Prepare(int mode, Action<int, object> callback);
}
