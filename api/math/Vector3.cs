namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct Vector3
    {
        public float x;
        public float y;
        public float z;
    }
}
