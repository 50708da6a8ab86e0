namespace OrvexEngine
{
    public struct UICharInfo
    {
        public Vector2 cursorPos;
        public float charWidth;
    }
}
