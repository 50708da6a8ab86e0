namespace OrvexEngine
{
    public struct HumanBone
    {
        private string m_BoneName;
        private string m_HumanName;
    }
}
