using System;
using System.Runtime.InteropServices;

// Script delegates that travel through native code as handle values: each
// is pinned when its request starts and released by the callback that ends
// the request.
public static class HalveryHandles
{
    public static IntPtr Pin(object target)
    {
        return target == null ? IntPtr.Zero : GCHandle.ToIntPtr(GCHandle.Alloc(target));
    }

    // The target behind a handle, releasing the handle; null for a zero one.
    public static object Take(IntPtr handle)
    {
        if (handle == IntPtr.Zero)
            return null;
        GCHandle pinned = GCHandle.FromIntPtr(handle);
        object target = pinned.Target;
        pinned.Free();
        return target;
    }
}
