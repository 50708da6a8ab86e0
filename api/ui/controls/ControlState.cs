namespace OrvexEngine.UI
{
    public enum ControlState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 }
}
