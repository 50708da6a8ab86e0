using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    public sealed class ParticleSystem : Component
    {
        public extern bool isPaused
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool loop
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool playOnAwake
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float time
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float duration
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool enableEmission
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float emissionRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int particleCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Fast-forwards by t seconds (from the start when restart is set), then pauses.
        public void Simulate(float t, bool restart = true)
        {
            Internal_Simulate(t, restart);
        }

        public void Play() { Play(true); }
        public void Play(bool withChildren)
        {
            if (!withChildren) { Internal_Play(); return; }
            foreach (ParticleSystem ps in CollectSystems(this)) ps.Internal_Play();
        }

        public void Stop() { Stop(true); }
        public void Stop(bool withChildren)
        {
            if (!withChildren) { Internal_Stop(); return; }
            foreach (ParticleSystem ps in CollectSystems(this)) ps.Internal_Stop();
        }

        public void Pause() { Pause(true); }
        public void Pause(bool withChildren)
        {
            if (!withChildren) { Internal_Pause(); return; }
            foreach (ParticleSystem ps in CollectSystems(this)) ps.Internal_Pause();
        }

        public void Clear() { Clear(true); }
        public void Clear(bool withChildren)
        {
            if (!withChildren) { Internal_Clear(); return; }
            foreach (ParticleSystem ps in CollectSystems(this)) ps.Internal_Clear();
        }

        public bool IsAlive() { return IsAlive(true); }
        public bool IsAlive(bool withChildren)
        {
            if (!withChildren) return Internal_IsAlive();
            foreach (ParticleSystem ps in CollectSystems(this))
                if (ps.Internal_IsAlive()) return true;
            return false;
        }

        public void Emit(int count)
        {
            INTERNAL_CALL_Emit(this, count);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Play();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Stop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Pause();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Clear();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool Internal_IsAlive();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Simulate(float t, bool restart);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Emit(ParticleSystem self, int count);

        private static ParticleSystem[] CollectSystems(ParticleSystem root)
        {
            if (!root) return null;
            List<ParticleSystem> list = new List<ParticleSystem>();
            list.Add(root);
            CollectChildSystems(root.transform, list);
            return list.ToArray();
        }

        private static void CollectChildSystems(Transform transform, List<ParticleSystem> list)
        {
            foreach (Transform child in transform)
            {
                ParticleSystem ps = child.gameObject.GetComponent<ParticleSystem>();
                if (ps != null)
                {
                    list.Add(ps);
                    CollectChildSystems(child, list);
                }
            }
        }
    }
}
