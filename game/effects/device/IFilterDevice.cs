using OrvexEngine;

// The engine members the camera effects call while they check support and
// draw: device facts, materials, temporaries, blits and immediate quads. The
// effects reach them only through FilterDevice.Current, so a test can put a
// recording device in its place and look at every call a frame makes.
public interface IFilterDevice
{
    bool SupportsImageEffects { get; }
    bool SupportsRenderTextures { get; }
    bool Supports3DTextures { get; }
    bool SupportsComputeShaders { get; }
    int GraphicsShaderLevel { get; }
    bool SupportsRenderTextureFormat(int format);
    bool IsShaderSupported(Shader shader);
    int ScreenWidth { get; }
    int ScreenHeight { get; }
    // 0 gamma, 1 linear.
    int ActiveColorSpace { get; }
    int FrameCount { get; }
    // Seconds since the last frame.
    float DeltaTime { get; }
    // A draw of the engine's shared random generator in 0..1.
    float RandomValue();

    Material CreateMaterial(Shader shader);
    void SetHideFlags(Object created, HideFlags flags);
    RenderTexture CreateRenderTexture(int width, int height, int depth);
    RenderTexture GetTemporary(int width, int height, int depth, RenderTextureFormat format);
    void ReleaseTemporary(RenderTexture texture);
    void MarkRestoreExpected(RenderTexture texture);

    // 1 / width, 1 / height; the height term negative for a texture stored upside down.
    Vector2 TexelSize(Texture texture);
    void SetFilterMode(Texture texture, FilterMode mode);
    void SetWrapMode(Texture texture, TextureWrapMode mode);
    void SetAnisoLevel(Texture texture, int level);

    // Plain copy; destination null is the screen.
    void Copy(Texture source, RenderTexture destination);
    // Pass -1 draws every pass of the material in turn.
    void Blit(Texture source, RenderTexture destination, Material material, int pass);
    // Every pass; each offset (in source texels) shifts one texture unit.
    void BlitMultiTap(Texture source, RenderTexture destination, Material material, Vector2[] offsets);
    void SetRenderTarget(RenderTexture target);
    void Clear(bool clearDepth, bool clearColor, Color color);
    void DiscardContents(RenderTexture texture);
    void DrawMeshNow(Mesh mesh, Matrix4x4 matrix);

    void SetFloat(Material material, string name, float value);
    void SetVector(Material material, string name, Vector4 value);
    void SetColor(Material material, string name, Color value);
    void SetTexture(Material material, string name, Texture value);
    void SetMatrix(Material material, string name, Matrix4x4 value);

    void SetActive(RenderTexture target);
    void PushMatrix();
    void PopMatrix();
    void LoadOrtho();
    void LoadIdentity();
    void LoadProjectionMatrix(Matrix4x4 projection);
    bool SetPass(Material material, int pass);
    void Begin(int mode);
    void End();
    void TexCoord2(float u, float v);
    void MultiTexCoord2(int unit, float u, float v);
    void Vertex3(float x, float y, float z);

    // Compute-tier drawing: GPU buffers written by a pass and drawn with counts the GPU keeps.
    ComputeBuffer CreateComputeBuffer(int count, int stride, ComputeBufferType type);
    void SetBufferData(ComputeBuffer buffer, int[] data);
    void SetBuffer(Material material, string name, ComputeBuffer buffer);
    void SetRandomWriteTarget(int index, ComputeBuffer buffer);
    void ClearRandomWriteTargets();
    void CopyCount(ComputeBuffer source, ComputeBuffer destination, int offset);
    void DrawProceduralIndirect(MeshTopology topology, ComputeBuffer arguments, int offset);
}
