namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct LayerMask
    {
        private int m_Mask;
    }
}
