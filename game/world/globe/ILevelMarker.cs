// The level marker a face places at an anchor for each level.
public interface ILevelMarker
{
    void SetUp(IGlobeLevel level, OrvexEngine.Object settingA, OrvexEngine.Object settingB);
}
