// The mode of a mission template; an unknown name reads as Any.
public enum MissionTemplateMode
{
    None,
    Count,
    Reach,
    Collect,
    Any,
}
