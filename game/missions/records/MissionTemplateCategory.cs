// The category of a mission template; an unknown name reads as Tutorial.
public enum MissionTemplateCategory
{
    General,
    Tutorial,
    Story,
}
