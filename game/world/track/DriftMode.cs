public enum DriftMode
{
    Translate = 0,
    Rotate = 1,
}
