// What a value zone announces for the content driving through it.
public enum ZoneValue
{
    None = 0,
    Low = 1,
    Medium = 2,
    High = 3,
}
