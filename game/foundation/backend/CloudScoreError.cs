public enum CloudScoreError
{
    NotFound,
    Invalid,
    Failed,
    Unavailable,
}
