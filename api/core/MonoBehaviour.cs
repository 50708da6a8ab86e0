namespace OrvexEngine
{
    public class MonoBehaviour : Behaviour
    {
    }
}
