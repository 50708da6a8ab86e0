using OrvexEngine;

public class FramedInstantiator : ScriptableObject
{
}
