using Newtonsoft.Json;
using OrvexEngine;

// Entries grouped for the results screens; the two further fields are theirs.
public sealed class SocialPlayerGroup
{
    public System.Collections.Generic.List<SocialPlayer> players = new System.Collections.Generic.List<SocialPlayer>();
    public string title;
    public int rank;
}
