using System.Diagnostics;
using System.Net.Sockets;

// A wait for a socket to become readable that keeps its deadline. A receive
// under a receive time-out starts its whole time-out again whenever a
// collection interrupts it (the runtime asks again on the interruption), so
// with collections coming faster than the time-out it never ends. The
// runtime's poll counts the time already waited; it is asked in slices
// against a clock of our own, so even a poll that started again could not
// outlast the deadline by more than a slice.
public static class SocketWaits
{
    const int SliceMilliseconds = 10;

    // True once the socket has something to read, false when the time-out ran out first.
    public static bool WaitReadable(Socket socket, int timeoutMilliseconds)
    {
        Stopwatch clock = Stopwatch.StartNew();
        while (true)
        {
            long left = timeoutMilliseconds - clock.ElapsedMilliseconds;
            if (left <= 0)
                return socket.Poll(0, SelectMode.SelectRead);
            if (socket.Poll((int)System.Math.Min(left, SliceMilliseconds) * 1000, SelectMode.SelectRead))
                return true;
        }
    }
}
