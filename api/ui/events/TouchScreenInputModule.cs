using System.Text;

namespace OrvexEngine.EventSystems
{
    // Touches become pointer events; the module of the touch devices.
    public class TouchScreenInputModule : PointerModuleBase
    {
        public override bool IsSupported() { return true; }

        public override bool CanActivate()
        {
            if (!base.CanActivate())
                return false;
            int count = input.touchCount;
            for (int i = 0; i < count; i++)
            {
                TouchPhase phase = input.GetTouch(i).phase;
                if (phase == TouchPhase.Began || phase == TouchPhase.Moved || phase == TouchPhase.Stationary)
                    return true;
            }
            return false;
        }

        public override void Deactivate()
        {
            ClearPointersAndSelection();
        }

        public override void Process()
        {
            ProcessTouches();
        }

        private void ProcessTouches()
        {
            int count = input.touchCount;
            for (int i = 0; i < count; i++)
            {
                bool pressed, released;
                PointerEventData data = TouchPointerFor(input.GetTouch(i), out pressed, out released);
                if (pressed)
                    HandlePress(data, true);
                if (released)
                    HandleRelease(data, true);
                if (!released)
                {
                    ProcessHover(data);
                    ProcessDragging(data);
                }
                else
                {
                    ForgetPointer(data);
                }
            }
        }

        public override string ToString()
        {
            var text = new StringBuilder();
            text.AppendLine("Input: touch screen");
            text.Append(base.ToString());
            return text.ToString();
        }
    }
}
