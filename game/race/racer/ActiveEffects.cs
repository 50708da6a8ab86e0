using OrvexEngine;

// The race's running timed effects, counted: while one runs a continue is
// neither counted nor priced.
public class ActiveEffects : SingletonBehaviour<ActiveEffects>
{
    public int activeCount;

    public int ActiveCount
    {
        get { return activeCount; }
    }
}
