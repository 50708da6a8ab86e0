using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The audio manager's settings that scripts can read.
    public sealed class AudioSettings
    {
        public static extern AudioSpeakerMode speakerMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The mixer's output rate; 0 while there is no audio system.
        public static extern int outputSampleRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
