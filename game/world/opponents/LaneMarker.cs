using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// A spot of a track tile's lane hints: the lane it points a computer racer to.
public sealed class LaneMarker : MonoBehaviour
{
    public int lane;
}
