namespace OrvexEngine
{
    // Value types whose layout equals the engine's native records.
    public struct Quaternion
    {
        public float x;
        public float y;
        public float z;
        public float w;
    }
}
