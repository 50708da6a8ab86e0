namespace OrvexEngine
{
    public sealed class Camera : Behaviour
    {
    }
}
