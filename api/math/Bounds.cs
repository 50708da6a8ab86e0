namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct Bounds
    {
        private Vector3 m_Center;
        private Vector3 m_Extents;
    }
}
