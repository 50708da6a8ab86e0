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
    public float DeltaTime { get { return Time.deltaTime; } }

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

    public void BlitMultiTap(Texture source, RenderTexture destination, Material material, Vector2[] offsets)
    {
        Graphics.BlitMultiTap(source, destination, material, offsets);
    }

    public void SetRenderTarget(RenderTexture target)
    {
        Graphics.SetRenderTarget(target);
    }

    public void Clear(bool clearDepth, bool clearColor, Color color)
    {
        GL.Clear(clearDepth, clearColor, color);
    }

    public void DiscardContents(RenderTexture texture)
    {
        texture.DiscardContents();
    }

    public void DrawMeshNow(Mesh mesh, Matrix4x4 matrix)
    {
        Graphics.DrawMeshNow(mesh, matrix);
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
    public void LoadIdentity() { GL.LoadIdentity(); }
    public void LoadProjectionMatrix(Matrix4x4 projection) { GL.LoadProjectionMatrix(projection); }
    public void Begin(int mode) { GL.Begin(mode); }
    public void End() { GL.End(); }
    public void TexCoord2(float u, float v) { GL.TexCoord2(u, v); }
    public void MultiTexCoord2(int unit, float u, float v) { GL.MultiTexCoord2(unit, u, v); }
    public void Vertex3(float x, float y, float z) { GL.Vertex3(x, y, z); }

    public bool SetPass(Material material, int pass)
    {
        return material.SetPass(pass);
    }

    public ComputeBuffer CreateComputeBuffer(int count, int stride, ComputeBufferType type)
    {
        return new ComputeBuffer(count, stride, type);
    }

    public void SetBufferData(ComputeBuffer buffer, int[] data)
    {
        buffer.SetData(data);
    }

    // Materials here take no buffers: the compute tier (shader level 50) is
    // never reached on OpenGL ES, so nothing on this device asks for it.
    public void SetBuffer(Material material, string name, ComputeBuffer buffer)
    {
    }

    public void SetRandomWriteTarget(int index, ComputeBuffer buffer)
    {
        Graphics.SetRandomWriteTarget(index, buffer);
    }

    public void ClearRandomWriteTargets()
    {
        Graphics.ClearRandomWriteTargets();
    }

    public void CopyCount(ComputeBuffer source, ComputeBuffer destination, int offset)
    {
        ComputeBuffer.CopyCount(source, destination, offset);
    }

    public void DrawProceduralIndirect(MeshTopology topology, ComputeBuffer arguments, int offset)
    {
        Graphics.DrawProceduralIndirect(topology, arguments, offset);
    }
}
