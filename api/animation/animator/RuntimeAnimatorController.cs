namespace OrvexEngine
{
    // A controller asset an Animator plays.
    public class RuntimeAnimatorController : Object
    {
    }
}
