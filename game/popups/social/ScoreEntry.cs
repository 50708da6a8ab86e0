using System;
using System.Collections.Generic;

// One score of a leaderboard as the popup shows it; texts may be null.
public sealed class ScoreEntry
{
    public int rank;
    public double score;
    public string userName;
    public string userId;
    public int extra;
}
