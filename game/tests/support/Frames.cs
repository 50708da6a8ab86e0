using System;
using System.IO;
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

        // Frames until the condition holds, at most maxFrames; false when it
        // never did. Loads settle each frame; before each frame the work of
        // the process's other threads (a socket's answer, a download, a file
        // read) runs as far as it can, so what the frames wait for does not
        // depend on how fast the machine runs those threads.
        public static bool RunUntil(Func<bool> condition, int maxFrames = 500)
        {
            for (int i = 0; i < maxFrames; ++i)
            {
                if (condition())
                    return true;
                AwaitOtherThreads();
                if (condition())
                    return true;
                LoopProbe.LoopRunFrames(1, Step);
            }
            return condition();
        }

        // The longest real wait for the other threads before one frame; a
        // thread that never rests costs this much a frame and no more.
        const int OtherThreadsBoundMs = 200;

        // Waits while any other thread of the process is running or ready to
        // run (or in an uninterruptible wait), at most the bound: then each
        // of them waits for something outside it (the main thread, a
        // socket, a timer).
        static void AwaitOtherThreads()
        {
            string own = OwnThreadId();
            if (own == null)
                return;
            var watch = System.Diagnostics.Stopwatch.StartNew();
            int quiet = 0;
            while (watch.ElapsedMilliseconds < OtherThreadsBoundMs)
            {
                if (!AnyOtherThreadBusy(own))
                {
                    // Twice in a row: a thread just woken by another's work is seen.
                    if (++quiet == 2)
                        return;
                }
                else
                    quiet = 0;
                Thread.Yield();
            }
        }

        static string ownThread;

        static string OwnThreadId()
        {
            if (ownThread == null)
            {
                string stat = ReadStat("/proc/thread-self/stat");
                if (stat != null)
                    ownThread = stat.Substring(0, Math.Max(0, stat.IndexOf(' ')));
            }
            return ownThread;
        }

        static bool AnyOtherThreadBusy(string own)
        {
            string[] tasks;
            try
            {
                tasks = Directory.GetDirectories("/proc/self/task");
            }
            catch (IOException)
            {
                return false;
            }
            foreach (string task in tasks)
            {
                if (Path.GetFileName(task) == own)
                    continue;
                string stat = ReadStat(task + "/stat");
                // The state follows the command name, which is in parentheses.
                int close = stat != null ? stat.LastIndexOf(')') : -1;
                if (close < 0 || close + 2 >= stat.Length)
                    continue;
                char state = stat[close + 2];
                if (state == 'R' || state == 'D')
                    return true;
            }
            return false;
        }

        // Null when the thread has ended meanwhile.
        static string ReadStat(string path)
        {
            try
            {
                return File.ReadAllText(path);
            }
            catch (IOException)
            {
                return null;
            }
            catch (UnauthorizedAccessException)
            {
                return null;
            }
        }
    }
}
