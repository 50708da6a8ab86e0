namespace OrvexEngine.EventSystems
{
    public class ButtonFrameData
    {
        public PointerEventData pointer { get; set; }
        public ButtonFrameState state { get; set; }

        public bool PressedThisFrame()
        {
            return state == ButtonFrameState.Pressed || state == ButtonFrameState.PressAndRelease;
        }

        public bool ReleasedThisFrame()
        {
            return state == ButtonFrameState.Released || state == ButtonFrameState.PressAndRelease;
        }
    }
}
