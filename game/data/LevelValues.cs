using OrvexEngine;

public sealed class LevelValues
{
    public int valueOne;
    public int valueTwo;
}
