using System.Collections.Generic;
using OrvexEngine;

// Re-binds bundle materials to the application's shader of the same name.
// One look-up per shader name for the whole run, a missing shader included.
public static class MaterialShaderFixer
{
    static readonly Dictionary<string, Shader> shaderCache = new Dictionary<string, Shader>();

    // The application's shader of a name; a seam for hosts without shaders.
    public static System.Func<string, Shader> Find = Shader.Find;

    public static void FixMaterialShader(Material material)
    {
        if (material == null || material.shader == null)
            return;
        string name = material.shader.name;
        material.shader = null;
        material.shader = GetShader(name);
    }

    public static Shader GetShader(string name)
    {
        Shader shader;
        if (shaderCache.TryGetValue(name, out shader))
            return shader;
        shader = Find(name);
        shaderCache[name] = shader;
        return shader;
    }
}
