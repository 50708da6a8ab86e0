using System;

// A leaderboard request the cloud failed, with the kind of failure, so a
// callback tells an unanswered request from a refused one by its code.
public sealed class CloudScoreFailure : Exception
{
    public readonly CloudScoreError code;

    public CloudScoreFailure(CloudScoreError code) : base("the cloud's leaderboard answered " + code)
    {
        this.code = code;
    }
}
