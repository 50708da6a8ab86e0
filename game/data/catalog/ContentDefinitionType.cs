// The kinds of content definitions; the data names them in lower case
// (ContentCatalogText.TypeNames, in value order).
public enum ContentDefinitionType
{
    Standard = 0,
    MissionEvent = 1,
    Special = 2,
    Keyed = 3,
    ButtonB = 4,
    ButtonA = 5,
    Screen = 6,
    Showcase = 7,
    Other = 8,
}
