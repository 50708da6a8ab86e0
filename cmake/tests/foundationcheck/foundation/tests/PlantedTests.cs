// The foundation's tests may use the areas above.
public class PlantedTests
{
    public RaceThing FromTheTests;
}
