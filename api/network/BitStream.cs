using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The state of a script's network view, handed to "OnSerializeNetworkView":
    // each Serialize writes the value when sending and replaces it when
    // receiving. Valid only during that call.
    public sealed class BitStream
    {
        internal IntPtr m_Ptr;

        public bool isReading { get { return Internal_IsReading(Packer()); } }
        public bool isWriting { get { return !isReading; } }

        public void Serialize(ref bool value) { Internal_SerializeBool(Packer(), ref value); }
        public void Serialize(ref int value) { Internal_SerializeInt(Packer(), ref value); }
        public void Serialize(ref float value) { Serialize(ref value, 0.00001f); }
        public void Serialize(ref float value, float maxDelta) { Internal_SerializeFloat(Packer(), ref value, maxDelta); }
        public void Serialize(ref Vector3 value) { Serialize(ref value, 0.00001f); }
        public void Serialize(ref Vector3 value, float maxDelta) { Internal_SerializeVector3(Packer(), ref value, maxDelta); }
        public void Serialize(ref Quaternion value) { Serialize(ref value, 0.00001f); }
        public void Serialize(ref Quaternion value, float maxDelta) { Internal_SerializeQuaternion(Packer(), ref value, maxDelta); }
        public void Serialize(ref NetworkViewID value) { Internal_SerializeViewID(Packer(), ref value); }

        public void Serialize(ref NetworkPlayer value)
        {
            int index = value.index;
            Serialize(ref index);
            value.index = index;
        }

        IntPtr Packer()
        {
            if (m_Ptr == IntPtr.Zero)
                throw new InvalidOperationException("A BitStream is only valid during OnSerializeNetworkView");
            return m_Ptr;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] static extern bool Internal_IsReading(IntPtr packer);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeBool(IntPtr packer, ref bool value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeInt(IntPtr packer, ref int value);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeFloat(IntPtr packer, ref float value, float maxDelta);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeVector3(IntPtr packer, ref Vector3 value, float maxDelta);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeQuaternion(IntPtr packer, ref Quaternion value, float maxDelta);
        [MethodImpl(MethodImplOptions.InternalCall)] static extern void Internal_SerializeViewID(IntPtr packer, ref NetworkViewID value);
    }
}
