using System;

namespace OrvexEngine
{
    // Capabilities a script may ask the user for; a bit mask.
    [Flags]
    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2,
    }
}
