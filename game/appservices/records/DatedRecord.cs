using System;

// Four texts and a date; lists of them sort by date, oldest first.
public class DatedRecord : IComparable<DatedRecord>
{
    public string TextA;
    public string TextB;
    public string TextC;
    public string TextD;
    public DateTime Date;

    public int CompareTo(DatedRecord other)
    {
        return Date.CompareTo(other.Date);
    }
}
