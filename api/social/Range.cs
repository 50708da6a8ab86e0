namespace OrvexEngine.SocialPlatforms
{
    // A slice of a leaderboard: the 1-based rank of its first entry and its length.
    public struct Range
    {
        public int from;
        public int count;

        public Range(int fromValue, int valueCount)
        {
            from = fromValue;
            count = valueCount;
        }
    }
}
