using System.Diagnostics;
using System.Net.Sockets;
using System.Threading;

// A wait for a socket to become readable that keeps its deadline. The
// runtime's own blocking waits (a poll with a time-out, a receive under a
// receive time-out) start their whole time-out again whenever a collection
// interrupts them, so with collections coming faster than the time-out they
// never end. Here the socket is only asked without blocking and the thread
// sleeps between, which the runtime ends on time.
public static class SocketWaits
{
    const int SleepMilliseconds = 1;

    // True once the socket has something to read, false when the time-out ran out first.
    public static bool WaitReadable(Socket socket, int timeoutMilliseconds)
    {
        Stopwatch clock = Stopwatch.StartNew();
        while (true)
        {
            if (socket.Poll(0, SelectMode.SelectRead))
                return true;
            if (clock.ElapsedMilliseconds >= timeoutMilliseconds)
                return false;
            Thread.Sleep(SleepMilliseconds);
        }
    }
}
