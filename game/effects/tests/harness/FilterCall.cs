using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    public enum FilterCallKind
    {
        Copy,
        Blit,
        BlitMultiTap,
        SetRenderTarget,
        Clear,
        DiscardContents,
        DrawMesh,
        LoadIdentity,
        LoadProjection,
        CreateComputeBuffer,
        SetBuffer,
        SetRandomWriteTarget,
        ClearRandomWriteTargets,
        CopyCount,
        DrawProceduralIndirect,
        GetTemporary,
        ReleaseTemporary,
        CreateRenderTexture,
        CreateMaterial,
        SetHideFlags,
        MarkRestoreExpected,
        SetFloat,
        SetVector,
        SetColor,
        SetTexture,
        SetMatrix,
        SetFilterMode,
        SetWrapMode,
        SetAnisoLevel,
        SetActive,
        PushMatrix,
        PopMatrix,
        LoadOrtho,
        SetPass,
        Begin,
        End,
        TexCoord,
        Vertex,
    }

    // One call an effect made on the recording device. Sizes are taken when
    // the call is made, so they can be read after the texture went back to the pool.
    public sealed class FilterCall
    {
        public FilterCallKind kind;
        public Texture source;
        public RenderTexture destination;
        public Material material;
        // The object of SetHideFlags.
        public Object created;
        // Blit pass (-1: all passes), SetPass pass, Begin mode, texture-coordinate unit, int values.
        public int pass;
        // Property name of a material setter.
        public string name;
        public float floatValue;
        public Vector4 vectorValue;
        public Texture textureValue;
        public Matrix4x4 matrixValue;
        // The taps of a multi-tap blit, the mesh of a mesh draw.
        public Vector2[] offsets;
        public Mesh mesh;
        // Width and height of the source (or the texture acted on) and of the destination.
        public int sourceWidth, sourceHeight, destinationWidth, destinationHeight;
        public bool destinationIsScreen;

        public override string ToString()
        {
            switch (kind)
            {
                case FilterCallKind.Copy:
                case FilterCallKind.Blit:
                case FilterCallKind.BlitMultiTap:
                    return kind + " " + sourceWidth + "x" + sourceHeight + ">" +
                           (destinationIsScreen ? "screen" : destinationWidth + "x" + destinationHeight) +
                           (kind == FilterCallKind.Blit ? " pass " + pass : "");
                case FilterCallKind.GetTemporary:
                case FilterCallKind.ReleaseTemporary:
                case FilterCallKind.CreateRenderTexture:
                    return kind + " " + destinationWidth + "x" + destinationHeight;
                case FilterCallKind.SetFloat:
                    return kind + " " + name + "=" + floatValue;
                case FilterCallKind.SetVector:
                case FilterCallKind.SetColor:
                    return kind + " " + name + "=" + vectorValue;
                case FilterCallKind.SetTexture:
                case FilterCallKind.SetMatrix:
                    return kind + " " + name;
                default:
                    return kind + (pass != 0 ? " " + pass : "");
            }
        }
    }
}
