using System;

namespace OrvexEngine
{
    // Thrown to leave the immediate-mode GUI code of the current event at once;
    // scripts may derive their own exits from it.
    public class GUIExitSignal : Exception
    {
        public GUIExitSignal()
        {
        }
    }
}
