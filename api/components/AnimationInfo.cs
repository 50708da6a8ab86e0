namespace OrvexEngine
{
    public struct AnimationInfo
    {
        private int m_ClipInstanceID;
        private float m_Weight;
    }
}
