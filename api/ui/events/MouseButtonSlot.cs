namespace OrvexEngine.EventSystems
{
    public class MouseButtonSlot
    {
        public MouseButtonSlot()
        {
            button = PointerButton.Left;
        }

        public ButtonFrameData data { get; set; }
        public PointerButton button { get; set; }
    }
}
