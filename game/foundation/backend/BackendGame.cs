using System.Collections.Generic;

// A game of the score service with its scores.
public sealed class BackendGame
{
    public string name;
    public List<BackendScore> scores = new List<BackendScore>();
}
