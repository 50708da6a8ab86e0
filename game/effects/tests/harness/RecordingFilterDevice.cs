using System;
using System.Collections.Generic;
using System.Linq;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // A filter device that records every call the effects make. Device facts
    // are fields a test sets (a device without image effects, without depth
    // textures, ...). By default nothing is drawn: temporaries are render
    // textures that are never drawn into, pooled like the engine's (a released
    // one of equal description is handed out again). Made with drawThrough,
    // every call also goes to the engine (its pool, its blits, its immediate
    // mode), so a test can read the pixels back. Install it with Install()
    // and Dispose() it at the end of the test, which puts the engine device
    // back and destroys what it made.
    public sealed class RecordingFilterDevice : IFilterDevice, IDisposable
    {
        public bool supportsImageEffects = true;
        public bool supportsRenderTextures = true;
        public bool supports3DTextures = true;
        public bool supportsComputeShaders = false;
        public int graphicsShaderLevel = 30;
        public int screenWidth = 1024;
        public int screenHeight = 768;
        public int activeColorSpace = 0;
        public int frameCount = 1;
        public float deltaTime = 1f / 30f;
        // Render-texture formats the device cannot make (engine numbering).
        public readonly HashSet<int> unsupportedFormats = new HashSet<int>();
        public readonly HashSet<Shader> unsupportedShaders = new HashSet<Shader>();
        // Textures that answer a negative texel height (stored upside down).
        public readonly HashSet<Texture> flippedTextures = new HashSet<Texture>();
        // The random draws handed out in turn (0.5 when empty).
        public readonly Queue<float> randomValues = new Queue<float>();
        public readonly List<FilterCall> calls = new List<FilterCall>();
        public int computeShaderQueries;

        // Free temporaries by their description (size, depth and format as asked).
        readonly List<KeyValuePair<string, RenderTexture>> m_Free = new List<KeyValuePair<string, RenderTexture>>();
        readonly Dictionary<RenderTexture, string> m_Descriptions = new Dictionary<RenderTexture, string>();
        readonly HashSet<RenderTexture> m_Taken = new HashSet<RenderTexture>();
        readonly List<Object> m_Made = new List<Object>();
        IFilterDevice m_Previous;
        readonly IFilterDevice m_Engine;

        public RecordingFilterDevice() : this(false)
        {
        }

        public RecordingFilterDevice(bool drawThrough)
        {
            m_Engine = drawThrough ? FilterDevice.Engine : null;
            if (drawThrough && EffectShaders.OnOpenGLES2)
            {
                // What an OpenGL ES 2.0 device answers: no 3D textures, no half-float targets.
                supports3DTextures = false;
                unsupportedFormats.Add(2);
                unsupportedFormats.Add(13);
            }
        }

        public RecordingFilterDevice Install()
        {
            m_Previous = FilterDevice.Use(this);
            return this;
        }

        public void Dispose()
        {
            FilterDevice.Use(m_Previous);
            foreach (Object made in m_Made)
                if (made)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
        }

        // --- What the tests read.

        public IEnumerable<FilterCall> Of(FilterCallKind kind)
        {
            return calls.Where(c => c.kind == kind);
        }

        // Copies and blits (multi-tap ones too), in order.
        public List<FilterCall> Draws()
        {
            return calls.Where(c => c.kind == FilterCallKind.Blit || c.kind == FilterCallKind.Copy ||
                                    c.kind == FilterCallKind.BlitMultiTap).ToList();
        }

        // Every value a material property was given, in order (vectors; floats as x).
        public List<Vector4> ValuesOf(string property)
        {
            return calls.Where(c => c.name == property)
                .Select(c => c.kind == FilterCallKind.SetFloat ? new Vector4(c.floatValue, 0, 0, 0) : c.vectorValue)
                .ToList();
        }

        public Texture TextureOf(string property)
        {
            FilterCall last = calls.LastOrDefault(c => c.kind == FilterCallKind.SetTexture && c.name == property);
            return last != null ? last.textureValue : null;
        }

        // Temporaries taken and not given back.
        public int Outstanding
        {
            get { return m_Taken.Count; }
        }

        public void Clear()
        {
            calls.Clear();
        }

        // The immediate-mode blocks: for each Begin/End, the vertices given inside it.
        public List<List<Vector3>> Blocks()
        {
            var blocks = new List<List<Vector3>>();
            List<Vector3> open = null;
            foreach (FilterCall call in calls)
            {
                if (call.kind == FilterCallKind.Begin)
                    open = new List<Vector3>();
                else if (call.kind == FilterCallKind.Vertex && open != null)
                    open.Add(new Vector3(call.vectorValue.x, call.vectorValue.y, call.vectorValue.z));
                else if (call.kind == FilterCallKind.End && open != null)
                {
                    blocks.Add(open);
                    open = null;
                }
            }
            return blocks;
        }

        public string Describe()
        {
            return string.Join("; ", calls.Select(c => c.ToString()).ToArray());
        }

        // --- Device facts.

        public bool SupportsImageEffects { get { return supportsImageEffects; } }
        public bool SupportsRenderTextures { get { return supportsRenderTextures; } }
        public bool Supports3DTextures { get { return supports3DTextures; } }
        public bool SupportsComputeShaders { get { ++computeShaderQueries; return supportsComputeShaders; } }
        public int GraphicsShaderLevel { get { return graphicsShaderLevel; } }
        public int ScreenWidth { get { return screenWidth; } }
        public int ScreenHeight { get { return screenHeight; } }
        public int ActiveColorSpace { get { return activeColorSpace; } }
        public int FrameCount { get { return frameCount; } }
        public float DeltaTime { get { return deltaTime; } }

        public bool SupportsRenderTextureFormat(int format)
        {
            return !unsupportedFormats.Contains(format);
        }

        public bool IsShaderSupported(Shader shader)
        {
            return !unsupportedShaders.Contains(shader) && (m_Engine == null || m_Engine.IsShaderSupported(shader));
        }

        public float RandomValue()
        {
            return randomValues.Count > 0 ? randomValues.Dequeue() : 0.5f;
        }

        // --- Objects.

        public Material CreateMaterial(Shader shader)
        {
            var material = new Material(shader);
            Add(new FilterCall { kind = FilterCallKind.CreateMaterial, material = material });
            m_Made.Add(material);
            return material;
        }

        public void SetHideFlags(Object created, HideFlags flags)
        {
            created.hideFlags = flags;
            Add(new FilterCall { kind = FilterCallKind.SetHideFlags, created = created, pass = (int)flags });
        }

        // The hide flags last given to an object, or -1.
        public int HideFlagsOf(Object created)
        {
            FilterCall last = calls.LastOrDefault(c => c.kind == FilterCallKind.SetHideFlags && c.created == created);
            return last != null ? last.pass : -1;
        }

        public RenderTexture CreateRenderTexture(int width, int height, int depth)
        {
            var texture = new RenderTexture(width, height, depth);
            Add(new FilterCall { kind = FilterCallKind.CreateRenderTexture, destination = texture, destinationWidth = width,
                                 destinationHeight = height, pass = depth });
            m_Made.Add(texture);
            return texture;
        }

        public RenderTexture GetTemporary(int width, int height, int depth, RenderTextureFormat format)
        {
            if (m_Engine != null)
            {
                RenderTexture pooled = m_Engine.GetTemporary(width, height, depth, format);
                m_Taken.Add(pooled);
                Add(new FilterCall { kind = FilterCallKind.GetTemporary, destination = pooled, destinationWidth = width,
                                     destinationHeight = height, pass = depth });
                return pooled;
            }
            string description = width + "x" + height + "x" + depth + "/" + format;
            int free = m_Free.FindIndex(entry => entry.Key == description);
            RenderTexture texture;
            if (free >= 0)
            {
                texture = m_Free[free].Value;
                m_Free.RemoveAt(free);
            }
            else
            {
                texture = new RenderTexture(width, height, depth, format);
                m_Made.Add(texture);
                m_Descriptions[texture] = description;
            }
            m_Taken.Add(texture);
            Add(new FilterCall { kind = FilterCallKind.GetTemporary, destination = texture, destinationWidth = width,
                                 destinationHeight = height, pass = depth });
            return texture;
        }

        // A texture the device never handed out fails the test at once.
        public void ReleaseTemporary(RenderTexture texture)
        {
            Add(new FilterCall { kind = FilterCallKind.ReleaseTemporary, destination = texture,
                                 destinationWidth = texture != null ? texture.width : 0,
                                 destinationHeight = texture != null ? texture.height : 0 });
            if (texture == null)
                return;
            if (!m_Taken.Remove(texture))
                throw new InvalidOperationException("released a render texture that is not a taken temporary");
            if (m_Engine != null)
                m_Engine.ReleaseTemporary(texture);
            else
                m_Free.Add(new KeyValuePair<string, RenderTexture>(m_Descriptions[texture], texture));
        }

        public void MarkRestoreExpected(RenderTexture texture)
        {
            if (m_Engine != null)
                m_Engine.MarkRestoreExpected(texture);
            Add(new FilterCall { kind = FilterCallKind.MarkRestoreExpected, destination = texture });
        }

        public Vector2 TexelSize(Texture texture)
        {
            if (m_Engine != null && !flippedTextures.Contains(texture))
                return m_Engine.TexelSize(texture);
            float height = 1f / texture.height;
            return new Vector2(1f / texture.width, flippedTextures.Contains(texture) ? -height : height);
        }

        public void SetFilterMode(Texture texture, FilterMode mode)
        {
            if (m_Engine != null)
                m_Engine.SetFilterMode(texture, mode);
            Add(new FilterCall { kind = FilterCallKind.SetFilterMode, source = texture, pass = (int)mode });
        }

        public void SetWrapMode(Texture texture, TextureWrapMode mode)
        {
            if (m_Engine != null)
                m_Engine.SetWrapMode(texture, mode);
            Add(new FilterCall { kind = FilterCallKind.SetWrapMode, source = texture, pass = (int)mode });
        }

        public void SetAnisoLevel(Texture texture, int level)
        {
            if (m_Engine != null)
                m_Engine.SetAnisoLevel(texture, level);
            Add(new FilterCall { kind = FilterCallKind.SetAnisoLevel, source = texture, pass = level });
        }

        // --- Drawing.

        public void Copy(Texture source, RenderTexture destination)
        {
            if (m_Engine != null)
                m_Engine.Copy(source, destination);
            AddDraw(FilterCallKind.Copy, source, destination, null, -1);
        }

        public void Blit(Texture source, RenderTexture destination, Material material, int pass)
        {
            if (m_Engine != null)
                m_Engine.Blit(source, destination, material, pass);
            AddDraw(FilterCallKind.Blit, source, destination, material, pass);
        }

        public void BlitMultiTap(Texture source, RenderTexture destination, Material material, Vector2[] offsets)
        {
            if (m_Engine != null)
                m_Engine.BlitMultiTap(source, destination, material, offsets);
            AddDraw(FilterCallKind.BlitMultiTap, source, destination, material, -1);
            calls[calls.Count - 1].offsets = (Vector2[])offsets.Clone();
        }

        public void SetRenderTarget(RenderTexture target)
        {
            if (m_Engine != null)
                m_Engine.SetRenderTarget(target);
            Add(new FilterCall { kind = FilterCallKind.SetRenderTarget, destination = target });
        }

        public void Clear(bool clearDepth, bool clearColor, Color color)
        {
            if (m_Engine != null)
                m_Engine.Clear(clearDepth, clearColor, color);
            Add(new FilterCall { kind = FilterCallKind.Clear, pass = (clearDepth ? 1 : 0) | (clearColor ? 2 : 0),
                                 vectorValue = new Vector4(color.r, color.g, color.b, color.a) });
        }

        public void DiscardContents(RenderTexture texture)
        {
            if (m_Engine != null)
                m_Engine.DiscardContents(texture);
            Add(new FilterCall { kind = FilterCallKind.DiscardContents, destination = texture });
        }

        public void DrawMeshNow(Mesh mesh, Matrix4x4 matrix)
        {
            if (m_Engine != null)
                m_Engine.DrawMeshNow(mesh, matrix);
            Add(new FilterCall { kind = FilterCallKind.DrawMesh, mesh = mesh, matrixValue = matrix });
        }

        void AddDraw(FilterCallKind kind, Texture source, RenderTexture destination, Material material, int pass)
        {
            Add(new FilterCall { kind = kind, source = source, destination = destination, material = material, pass = pass,
                                 sourceWidth = source != null ? source.width : 0,
                                 sourceHeight = source != null ? source.height : 0,
                                 destinationIsScreen = destination == null,
                                 destinationWidth = destination != null ? destination.width : 0,
                                 destinationHeight = destination != null ? destination.height : 0 });
        }

        public void SetFloat(Material material, string name, float value)
        {
            if (m_Engine != null)
                m_Engine.SetFloat(material, name, value);
            Add(new FilterCall { kind = FilterCallKind.SetFloat, material = material, name = name, floatValue = value });
        }

        public void SetVector(Material material, string name, Vector4 value)
        {
            if (m_Engine != null)
                m_Engine.SetVector(material, name, value);
            Add(new FilterCall { kind = FilterCallKind.SetVector, material = material, name = name, vectorValue = value });
        }

        public void SetColor(Material material, string name, Color value)
        {
            if (m_Engine != null)
                m_Engine.SetColor(material, name, value);
            Add(new FilterCall { kind = FilterCallKind.SetColor, material = material, name = name,
                                 vectorValue = new Vector4(value.r, value.g, value.b, value.a) });
        }

        public void SetTexture(Material material, string name, Texture value)
        {
            if (m_Engine != null)
                m_Engine.SetTexture(material, name, value);
            Add(new FilterCall { kind = FilterCallKind.SetTexture, material = material, name = name, textureValue = value });
        }

        public void SetMatrix(Material material, string name, Matrix4x4 value)
        {
            if (m_Engine != null)
                m_Engine.SetMatrix(material, name, value);
            Add(new FilterCall { kind = FilterCallKind.SetMatrix, material = material, name = name, matrixValue = value });
        }

        public void SetActive(RenderTexture target)
        {
            if (m_Engine != null)
                m_Engine.SetActive(target);
            Add(new FilterCall { kind = FilterCallKind.SetActive, destination = target });
        }

        public void PushMatrix()
        {
            if (m_Engine != null)
                m_Engine.PushMatrix();
            Add(new FilterCall { kind = FilterCallKind.PushMatrix });
        }

        public void PopMatrix()
        {
            if (m_Engine != null)
                m_Engine.PopMatrix();
            Add(new FilterCall { kind = FilterCallKind.PopMatrix });
        }

        public void LoadOrtho()
        {
            if (m_Engine != null)
                m_Engine.LoadOrtho();
            Add(new FilterCall { kind = FilterCallKind.LoadOrtho });
        }

        public void LoadIdentity()
        {
            if (m_Engine != null)
                m_Engine.LoadIdentity();
            Add(new FilterCall { kind = FilterCallKind.LoadIdentity });
        }

        public void LoadProjectionMatrix(Matrix4x4 projection)
        {
            if (m_Engine != null)
                m_Engine.LoadProjectionMatrix(projection);
            Add(new FilterCall { kind = FilterCallKind.LoadProjection, matrixValue = projection });
        }

        // Compute buffers are only recorded (the test device has no compute tier to draw with).
        public ComputeBuffer CreateComputeBuffer(int count, int stride, ComputeBufferType type)
        {
            Add(new FilterCall { kind = FilterCallKind.CreateComputeBuffer, pass = count, destinationWidth = stride,
                                 destinationHeight = (int)type });
            return null;
        }

        public void SetBufferData(ComputeBuffer buffer, int[] data)
        {
            Add(new FilterCall { kind = FilterCallKind.SetBuffer, name = string.Join(",", System.Array.ConvertAll(data, d => d.ToString())) });
        }

        public void SetBuffer(Material material, string name, ComputeBuffer buffer)
        {
            Add(new FilterCall { kind = FilterCallKind.SetBuffer, material = material, name = name });
        }

        public void SetRandomWriteTarget(int index, ComputeBuffer buffer)
        {
            Add(new FilterCall { kind = FilterCallKind.SetRandomWriteTarget, pass = index });
        }

        public void ClearRandomWriteTargets()
        {
            Add(new FilterCall { kind = FilterCallKind.ClearRandomWriteTargets });
        }

        public void CopyCount(ComputeBuffer source, ComputeBuffer destination, int offset)
        {
            Add(new FilterCall { kind = FilterCallKind.CopyCount, pass = offset });
        }

        public void DrawProceduralIndirect(MeshTopology topology, ComputeBuffer arguments, int offset)
        {
            Add(new FilterCall { kind = FilterCallKind.DrawProceduralIndirect, pass = (int)topology });
        }

        public void Begin(int mode)
        {
            if (m_Engine != null)
                m_Engine.Begin(mode);
            Add(new FilterCall { kind = FilterCallKind.Begin, pass = mode });
        }

        public void End()
        {
            if (m_Engine != null)
                m_Engine.End();
            Add(new FilterCall { kind = FilterCallKind.End });
        }

        public bool SetPass(Material material, int pass)
        {
            Add(new FilterCall { kind = FilterCallKind.SetPass, material = material, pass = pass });
            return m_Engine == null || m_Engine.SetPass(material, pass);
        }

        public void TexCoord2(float u, float v)
        {
            MultiTexCoord2(0, u, v);
        }

        public void MultiTexCoord2(int unit, float u, float v)
        {
            if (m_Engine != null)
                m_Engine.MultiTexCoord2(unit, u, v);
            Add(new FilterCall { kind = FilterCallKind.TexCoord, pass = unit, vectorValue = new Vector4(u, v, 0, 0) });
        }

        public void Vertex3(float x, float y, float z)
        {
            if (m_Engine != null)
                m_Engine.Vertex3(x, y, z);
            Add(new FilterCall { kind = FilterCallKind.Vertex, vectorValue = new Vector4(x, y, z, 0) });
        }

        void Add(FilterCall call)
        {
            calls.Add(call);
        }
    }
}
