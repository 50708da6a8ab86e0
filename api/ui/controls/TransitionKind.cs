namespace OrvexEngine.UI
{
    public enum TransitionKind { None = 0, Tint = 1, Sprite = 2, Trigger = 3 }
}
