using System;
using OrvexEngine;

// A walk along the spline ran past its last node.
public sealed class TrackEndException : Exception
{
}
