namespace OrvexEngine
{
    public class Component : Object
    {
    }
}
