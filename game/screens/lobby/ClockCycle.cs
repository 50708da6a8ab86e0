using System;

// Where a frame stands in the cycle of the fixed physics step and the frame
// time: the steps fall on the frames in a pattern that repeats every common
// multiple of the two. A level loaded on the cycle's first frame runs the
// same frames whichever frame a moment outside the game (a peer's message)
// ended the wait on.
public static class ClockCycle
{
    // The smallest whole number of fixed steps that is also a whole number
    // of frames (within a thousandth of a frame); one step when none is
    // found within a hundred.
    public static double Seconds(float fixedStep, float frameTime)
    {
        if (fixedStep <= 0f || frameTime <= 0f)
            return frameTime > 0f ? frameTime : 0.0;
        for (int steps = 1; steps <= 100; ++steps)
        {
            double frames = steps * (double)fixedStep / frameTime;
            if (Math.Abs(frames - Math.Round(frames)) < 1e-3)
                return steps * (double)fixedStep;
        }
        return fixedStep;
    }

    // The number of the cycle a time falls in; a time a tenth of a
    // millisecond short of a cycle's start (the clock's rounding) counts in it.
    public static long Index(float time, double cycle)
    {
        return cycle > 0.0 ? (long)Math.Floor((time + 1e-4) / cycle) : 0L;
    }
}
