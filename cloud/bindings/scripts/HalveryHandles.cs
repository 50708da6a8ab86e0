using System;
using System.Runtime.InteropServices;

// Script delegates that travel through native code as handle values: each
// is pinned when its request starts and released by the callback that ends
// the request.
public static class HalveryHandles
{
    static int open;

    // Handles pinned and not yet released.
    public static int Open { get { return open; } }

    public static IntPtr Pin(object target)
    {
        if (target == null)
            return IntPtr.Zero;
        ++open;
        return GCHandle.ToIntPtr(GCHandle.Alloc(target));
    }

    // The target behind a handle, releasing the handle; null for a zero one.
    public static object Take(IntPtr handle)
    {
        if (handle == IntPtr.Zero)
            return null;
        GCHandle pinned = GCHandle.FromIntPtr(handle);
        object target = pinned.Target;
        pinned.Free();
        --open;
        return target;
    }

    // The target behind a handle, which stays pinned; null for a zero one.
    public static object Peek(IntPtr handle)
    {
        return handle == IntPtr.Zero ? null : GCHandle.FromIntPtr(handle).Target;
    }
}
