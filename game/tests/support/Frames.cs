using System;
using System.Threading;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Runs the player's frame loop from a test.
    public static class Frames
    {
        public const float Step = 0.02f;

        public static void Run(int count)
        {
            LoopProbe.LoopRunFrames(count, Step);
        }

        // Frames (with a little real time for work on other threads) until
        // the condition holds; false when it never did.
        public static bool RunUntil(Func<bool> condition, int maxFrames = 500)
        {
            for (int i = 0; i < maxFrames; ++i)
            {
                if (condition())
                    return true;
                LoopProbe.LoopRunFrames(1, Step);
                Thread.Sleep(5);
            }
            return condition();
        }
    }
}
