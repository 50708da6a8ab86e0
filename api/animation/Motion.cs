namespace OrvexEngine
{
    // Base of what an animator state plays.
    public class Motion : Object
    {
    }
}
