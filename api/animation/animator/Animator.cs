using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Plays an animator controller on its game object. Parameter calls on a
    // missing parameter, one of another type or one a curve drives change
    // nothing and stay silent; GetBool then answers false.
    public sealed class Animator : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);

        public extern RuntimeAnimatorController runtimeAnimatorController
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float speed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool applyRootMotion
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern AnimatorCullingMode cullingMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public void SetFloat(string name, float value) { SetFloatString(name, value); }
        public bool GetBool(string name) { return GetBoolString(name); }
        public void SetBool(string name, bool value) { SetBoolString(name, value); }
        public void SetTrigger(string name) { SetTriggerString(name); }
        public void ResetTrigger(string name) { ResetTriggerString(name); }

        public void Play(string stateName) { Play(stateName, -1, float.NegativeInfinity); }
        public void Play(string stateName, int layer, float normalizedTime) { Play(StringToHash(stateName), layer, normalizedTime); }

        // Jumps to the state at the next update; layer -1 is the layer holding
        // the state; negative infinity keeps a state that already plays.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Play(int stateNameHash, int layer, float normalizedTime);

        // All zero without a controller or for a layer outside it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatString(string name, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetBoolString(string name, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool GetBoolString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetTriggerString(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ResetTriggerString(string name);
    }
}
