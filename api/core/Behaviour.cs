namespace OrvexEngine
{
    public class Behaviour : Component
    {
    }
}
