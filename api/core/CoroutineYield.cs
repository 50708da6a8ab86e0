namespace OrvexEngine
{
    // A fieldless yield base; nothing in the player constructs it.
    public class CoroutineYield
    {
        public CoroutineYield()
        {
        }
    }
}
