using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// A driver kind scenes attach; it drives like the base.
public sealed class OpponentDriverB : OpponentDriver
{
    public void HookA() { }
    public void HookB() { }
}
