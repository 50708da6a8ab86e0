namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct Vector2
    {
        public float x;
        public float y;
    }
}
