using Newtonsoft.Json;
using OrvexEngine;

// Lower scores first.
public sealed class SocialPlayerAscendingComparer : System.Collections.Generic.IComparer<SocialPlayer>
{
    public int Compare(SocialPlayer a, SocialPlayer b)
    {
        return a.CompareTo(b);
    }
}
