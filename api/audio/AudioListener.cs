using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    public sealed class AudioListener : Behaviour
    {
        // The master volume of every sound that follows the listener's volume.
        public static extern float volume
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
