using System.Collections.Generic;
using OrvexEngine;

// One channel of a clip: keys in order and the lengths between them.
public class SequenceChannel
{
    public List<Vector4> keys = new List<Vector4>();
    public List<float> segmentLengths = new List<float>();
    public bool enabled;
    public float totalLength;
    public SequencePathMode mode = SequencePathMode.Linear;
}
