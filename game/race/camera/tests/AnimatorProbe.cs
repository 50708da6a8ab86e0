using System.Runtime.CompilerServices;

namespace OrvexEngine.Tests
{
    // The script host's animator probes: a rider controller with the states
    // "Idle" and "Run" and one step of an animator alone.
    internal static class AnimatorProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void AnimatorAttachRider(Animator animator);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void AnimatorStep(Animator animator, float deltaTime);
    }
}
