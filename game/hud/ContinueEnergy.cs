
public static class ContinueEnergy
{
    public static IContinueEnergy Store;
}
