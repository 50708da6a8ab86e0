namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct Rect
    {
        private float m_XMin;
        private float m_YMin;
        private float m_Width;
        private float m_Height;
    }
}
