using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// A track object's hint of how a computer racer may pass it.
public sealed class PassHint : MonoBehaviour
{
    public bool jumpable;
    public bool slidable;
}
