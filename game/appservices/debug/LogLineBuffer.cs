using System.Collections.Generic;
using System.Text;

// The console's lines: the last `capacity` lines are shown. Older lines are
// dropped once twice that many are held, so a long session stays bounded.
public sealed class LogLineBuffer
{
    public const string LinePrefix = "> ";
    public const string LineSeparator = "\n";

    public readonly int capacity;
    readonly List<string> entries = new List<string>();

    public LogLineBuffer(int capacity)
    {
        this.capacity = capacity;
    }

    public int VisibleCount
    {
        get { return System.Math.Min(capacity, entries.Count); }
    }

    public void Add(string line)
    {
        entries.Add(LinePrefix + line);
        if (entries.Count > 2 * capacity)
            entries.RemoveRange(0, entries.Count - capacity);
    }

    // Each shown line preceded by the separator, oldest first.
    public override string ToString()
    {
        var text = new StringBuilder();
        for (int i = System.Math.Max(0, entries.Count - capacity); i < entries.Count; ++i)
            text.Append(LineSeparator).Append(entries[i]);
        return text.ToString();
    }
}
