namespace OrvexEngine.UI
{
    // Bit 1 allows automatic search left and right, bit 2 up and down.
    public enum NavigationMode { Off = 0, Horizontal = 1, Vertical = 2, Auto = 3, Explicit = 4 }
}
