using OrvexEngine;

// Materials and textures the effects make for themselves: hidden, never
// saved, made through the filter device so a test sees them.
public static class FilterObjects
{
    public const HideFlags Hidden = HideFlags.HideAndDontSave;

    // A material of shader with the given hide flags; the existing one when it is still alive.
    public static Material Ensure(Material existing, Shader shader, HideFlags flags)
    {
        if (existing)
            return existing;
        Material created = FilterDevice.Current.CreateMaterial(shader);
        FilterDevice.Current.SetHideFlags(created, flags);
        return created;
    }

    public static Material Ensure(Material existing, Shader shader)
    {
        return Ensure(existing, shader, Hidden);
    }

    public static void Destroy(Object made)
    {
        if (made)
            Object.DestroyImmediate(made);
    }
}
