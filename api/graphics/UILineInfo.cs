namespace OrvexEngine
{
    public struct UILineInfo
    {
        public int startCharIdx;
        public int height;
    }
}
