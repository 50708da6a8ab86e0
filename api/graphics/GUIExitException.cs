using System;

namespace OrvexEngine
{
    // Thrown to leave the immediate-mode GUI code of the current event at once.
    public sealed class GUIExitException : Exception
    {
        public GUIExitException()
        {
        }
    }
}
