using System;
using OrvexEngine;
using Object = OrvexEngine.Object;

// What the track-world controller asks of the path-following component on
// its game object: start along a path, switch paths, and one step a frame.
// The step calls the callback it is given without testing it for null.
public interface IPathFollowing
{
    bool Enabled { get; set; }
    float Speed { get; set; }
    // Starts at the beginning of the path; onEnd is called at its end.
    void StartPath(GameObject path, float speed, Action onEnd);
    void SwitchPath(Object path);
    void Step(Vector3 offsetA, Vector3 offsetB, Action<bool> callback);
}
