using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The device generation: a code derived once from the hardware model.
    public sealed class iPhone
    {
        public static extern int generation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
