using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The base of managed objects that stand for a native object by its pointer.
    [StructLayout(LayoutKind.Sequential)]
    public class TrackedReference
    {
        internal IntPtr m_Ptr;

        protected TrackedReference()
        {
        }

        public static bool operator ==(TrackedReference x, TrackedReference y)
        {
            object xo = x;
            object yo = y;
            if (yo == null && xo == null)
                return true;
            IntPtr xp = xo == null ? IntPtr.Zero : x.m_Ptr;
            IntPtr yp = yo == null ? IntPtr.Zero : y.m_Ptr;
            return xp == yp;
        }

        public static bool operator !=(TrackedReference x, TrackedReference y)
        {
            return !(x == y);
        }

        public override bool Equals(object o)
        {
            return (o as TrackedReference) == this;
        }

        public override int GetHashCode()
        {
            return (int)m_Ptr;
        }

        public static implicit operator bool(TrackedReference exists)
        {
            return exists != null;
        }
    }
}
