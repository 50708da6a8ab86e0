namespace OrvexEngine
{
    public class Texture : Object
    {
    }
}
