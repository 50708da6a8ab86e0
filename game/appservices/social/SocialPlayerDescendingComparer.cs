using Newtonsoft.Json;
using OrvexEngine;

// Higher scores first.
public sealed class SocialPlayerDescendingComparer : System.Collections.Generic.IComparer<SocialPlayer>
{
    public int Compare(SocialPlayer a, SocialPlayer b)
    {
        return -a.CompareTo(b);
    }
}
