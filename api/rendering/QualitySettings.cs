using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The current quality level (remembered across runs), the skinning bone count and the colour space in effect.
    public sealed class QualitySettings : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetQualityLevel(int index, bool applyExpensiveChanges);

        public static void SetQualityLevel(int index)
        {
            SetQualityLevel(index, true);
        }

        public static extern ColorSpace activeColorSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern BlendWeights blendWeights
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
