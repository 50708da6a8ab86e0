using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Plays an animator controller on its game object. Parameter calls on a
    // missing parameter or one of another type change nothing and stay silent.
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
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern AnimatorUpdateMode updateMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern AnimatorCullingMode cullingMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int layerCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public float GetFloat(string name) { return GetFloatID(StringToHash(name)); }
        public float GetFloat(int id) { return GetFloatID(id); }
        public void SetFloat(string name, float value) { SetFloatID(StringToHash(name), value); }
        public void SetFloat(int id, float value) { SetFloatID(id, value); }
        public bool GetBool(string name) { return GetBoolID(StringToHash(name)); }
        public bool GetBool(int id) { return GetBoolID(id); }
        public void SetBool(string name, bool value) { SetBoolID(StringToHash(name), value); }
        public void SetBool(int id, bool value) { SetBoolID(id, value); }
        public void SetTrigger(string name) { SetBoolID(StringToHash(name), true); }
        public void SetTrigger(int id) { SetBoolID(id, true); }
        public void ResetTrigger(string name) { SetBoolID(StringToHash(name), false); }
        public void ResetTrigger(int id) { SetBoolID(id, false); }

        public void Play(string stateName) { PlayID(StringToHash(stateName), -1, float.NegativeInfinity); }
        public void Play(string stateName, int layer) { PlayID(StringToHash(stateName), layer, float.NegativeInfinity); }
        public void Play(string stateName, int layer, float normalizedTime) { PlayID(StringToHash(stateName), layer, normalizedTime); }
        public void Play(int stateNameHash) { PlayID(stateNameHash, -1, float.NegativeInfinity); }
        public void Play(int stateNameHash, int layer) { PlayID(stateNameHash, layer, float.NegativeInfinity); }
        public void Play(int stateNameHash, int layer, float normalizedTime) { PlayID(stateNameHash, layer, normalizedTime); }

        public void CrossFade(string stateName, float transitionDuration) { CrossFadeID(StringToHash(stateName), transitionDuration, -1, float.NegativeInfinity); }
        public void CrossFade(string stateName, float transitionDuration, int layer) { CrossFadeID(StringToHash(stateName), transitionDuration, layer, float.NegativeInfinity); }
        public void CrossFade(string stateName, float transitionDuration, int layer, float normalizedTime) { CrossFadeID(StringToHash(stateName), transitionDuration, layer, normalizedTime); }
        public void CrossFade(int stateNameHash, float transitionDuration, int layer, float normalizedTime) { CrossFadeID(stateNameHash, transitionDuration, layer, normalizedTime); }

        public AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex)
        {
            AnimatorStateInfo info;
            GetAnimatorStateInfo(layerIndex, true, out info);
            return info;
        }

        public AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex)
        {
            AnimatorStateInfo info;
            GetAnimatorStateInfo(layerIndex, false, out info);
            return info;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsInTransition(int layerIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern float GetFloatID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFloatID(int id, float value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool GetBoolID(int id);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetBoolID(int id, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void PlayID(int stateID, int layer, float normalizedTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void CrossFadeID(int stateID, float transitionDuration, int layer, float normalizedTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void GetAnimatorStateInfo(int layerIndex, bool current, out AnimatorStateInfo info);
    }
}
