using System;
using OrvexEngine;

// Small value helpers shared across the game.
public static class ValueHelpers
{
    public static Vector3 ScaleComponents(Vector3 a, Vector3 b)
    {
        return new Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }

    public static Vector3 AbsComponents(Vector3 v)
    {
        return new Vector3(Mathf.Abs(v.x), Mathf.Abs(v.y), Mathf.Abs(v.z));
    }

    public static Color ColorFromRgba(uint c)
    {
        return new Color((c >> 24) / 255f, ((c >> 16) & 0xFF) / 255f, ((c >> 8) & 0xFF) / 255f, (c & 0xFF) / 255f);
    }

    public static string GroupThousands(string digits)
    {
        bool negative = digits.StartsWith("-", StringComparison.Ordinal);
        if (negative)
            digits = digits.Substring(1);
        var grouped = new System.Text.StringBuilder();
        int head = digits.Length % 3;
        if (head == 0 || digits.Length <= 3)
            head = Math.Min(digits.Length, head == 0 ? 3 : head);
        grouped.Append(digits, 0, head);
        for (int i = head; i < digits.Length; i += 3)
        {
            grouped.Append(TrackPlan.ThousandsSeparator);
            grouped.Append(digits, i, Math.Min(3, digits.Length - i));
        }
        return (negative ? "-" : string.Empty) + grouped.ToString();
    }
}
