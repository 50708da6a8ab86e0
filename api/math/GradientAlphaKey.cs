namespace OrvexEngine
{
    public struct GradientAlphaKey
    {
        public float alpha;
        public float time;
    }
}
