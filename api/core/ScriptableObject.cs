namespace OrvexEngine
{
    public class ScriptableObject : Object
    {
    }
}
