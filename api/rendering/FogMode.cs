namespace OrvexEngine
{
    // How fog thickens with distance (0, no fog, is the fog switch turned off).
    public enum FogMode
    {
        Linear = 1,
        Exponential = 2,
        ExponentialSquared = 3,
    }
}
