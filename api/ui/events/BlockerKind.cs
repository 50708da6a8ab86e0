namespace OrvexEngine.EventSystems
{
    public enum BlockerKind
    {
        None = 0,
        Colliders2D = 1,
        Colliders3D = 2,
        AllColliders = 3,
    }
}
