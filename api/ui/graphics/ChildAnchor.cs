namespace OrvexEngine.UI
{
    // Column = value mod 3 (left, centre, right), row = value div 3 (upper, middle, lower).
    public enum ChildAnchor
    {
        UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
        MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
        LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
    }
}
