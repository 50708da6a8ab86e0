namespace OrvexEngine.UI
{
    public enum GridCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 }
}
