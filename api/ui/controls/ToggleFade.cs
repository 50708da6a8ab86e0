namespace OrvexEngine.UI
{
    public enum ToggleFade { Instant = 0, Fade = 1 }
}
