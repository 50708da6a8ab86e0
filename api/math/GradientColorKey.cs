namespace OrvexEngine
{
    public struct GradientColorKey
    {
        public Color color;
        public float time;
    }
}
