using OrvexEngine;

// The filter device that calls the engine itself.
public sealed class EngineFilterDevice : IFilterDevice
{
    public bool SupportsImageEffects { get { return SystemInfo.supportsImageEffects; } }
    public bool SupportsRenderTextures { get { return SystemInfo.supportsRenderTextures; } }
    public bool Supports3DTextures { get { return SystemInfo.supports3DTextures; } }
    public bool SupportsComputeShaders { get { return SystemInfo.supportsComputeShaders; } }
    public int GraphicsShaderLevel { get { return SystemInfo.graphicsShaderLevel; } }
    public int ScreenWidth { get { return Screen.width; } }
    public int ScreenHeight { get { return Screen.height; } }
    public int ActiveColorSpace { get { return (int)QualitySettings.activeColorSpace; } }
    public int FrameCount { get { return Time.frameCount; } }

    public bool SupportsRenderTextureFormat(int format)
    {
        return SystemInfo.SupportsRenderTextureFormat(format);
    }

    public bool IsShaderSupported(Shader shader)
    {
        return shader.isSupported;
    }

    public float RandomValue()
    {
        return Random.Range(0f, 1f);
    }

    public Material CreateMaterial(Shader shader)
    {
        return new Material(shader);
    }

    public void SetHideFlags(Object created, HideFlags flags)
    {
        created.hideFlags = flags;
    }

    public RenderTexture CreateRenderTexture(int width, int height, int depth)
    {
        return new RenderTexture(width, height, depth);
    }

    public RenderTexture GetTemporary(int width, int height, int depth, RenderTextureFormat format)
    {
        return RenderTexture.GetTemporary(width, height, depth, format);
    }

    public void ReleaseTemporary(RenderTexture texture)
    {
        RenderTexture.ReleaseTemporary(texture);
    }

    public void MarkRestoreExpected(RenderTexture texture)
    {
        texture.MarkRestoreExpected();
    }

    public Vector2 TexelSize(Texture texture)
    {
        return texture.texelSize;
    }

    public void SetFilterMode(Texture texture, FilterMode mode)
    {
        texture.filterMode = mode;
    }

    public void SetWrapMode(Texture texture, TextureWrapMode mode)
    {
        texture.wrapMode = mode;
    }

    public void SetAnisoLevel(Texture texture, int level)
    {
        texture.anisoLevel = level;
    }

    public void Copy(Texture source, RenderTexture destination)
    {
        Graphics.Blit(source, destination);
    }

    public void Blit(Texture source, RenderTexture destination, Material material, int pass)
    {
        Graphics.Blit(source, destination, material, pass);
    }

    public void SetFloat(Material material, string name, float value)
    {
        material.SetFloat(name, value);
    }

    public void SetVector(Material material, string name, Vector4 value)
    {
        material.SetVector(name, value);
    }

    public void SetColor(Material material, string name, Color value)
    {
        material.SetColor(name, value);
    }

    public void SetTexture(Material material, string name, Texture value)
    {
        material.SetTexture(name, value);
    }

    public void SetMatrix(Material material, string name, Matrix4x4 value)
    {
        material.SetMatrix(name, value);
    }

    public void SetActive(RenderTexture target)
    {
        RenderTexture.active = target;
    }

    public void PushMatrix() { GL.PushMatrix(); }
    public void PopMatrix() { GL.PopMatrix(); }
    public void LoadOrtho() { GL.LoadOrtho(); }
    public void Begin(int mode) { GL.Begin(mode); }
    public void End() { GL.End(); }
    public void TexCoord2(float u, float v) { GL.TexCoord2(u, v); }
    public void MultiTexCoord2(int unit, float u, float v) { GL.MultiTexCoord2(unit, u, v); }
    public void Vertex3(float x, float y, float z) { GL.Vertex3(x, y, z); }

    public bool SetPass(Material material, int pass)
    {
        return material.SetPass(pass);
    }
}
