using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

// Script objects that native code calls back: each takes a runtime handle
// on itself whose value is its id across the bridge. The handle is released
// when the object is disposed; ids not (or no longer) held here are
// ignored.
public static class HalverySelfHandles
{
    static readonly Dictionary<IntPtr, GCHandle> live = new Dictionary<IntPtr, GCHandle>();

    public static int Open { get { return live.Count; } }

    public static IntPtr Take(object target)
    {
        GCHandle handle = GCHandle.Alloc(target);
        IntPtr id = GCHandle.ToIntPtr(handle);
        live[id] = handle;
        return id;
    }

    public static void Release(IntPtr id)
    {
        GCHandle handle;
        if (!live.TryGetValue(id, out handle))
            return;
        live.Remove(id);
        handle.Free();
    }

    public static object Find(IntPtr id)
    {
        GCHandle handle;
        return live.TryGetValue(id, out handle) ? handle.Target : null;
    }
}
