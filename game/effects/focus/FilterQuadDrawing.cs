using OrvexEngine;

// Textured quads drawn with every pass of a material through the immediate
// mode: one filling the camera's view at a distance, one over a rectangle,
// and a one-pixel frame along a render texture's edges.
public class FilterQuadDrawing : MonoBehaviour
{
    public const string MainTextureInput = "_MainTex";

    public void Report(object first, object second)
    {
        Debug.Log("Quad drawing is static; this component draws nothing");
    }

    public void Idle()
    {
    }

    public static void DrawFrustumQuad(float distance, Texture source, RenderTexture target, Material material, Camera camera)
    {
        IFilterDevice device = FilterDevice.Current;
        Begin(device, source, target, material);
        device.LoadIdentity();
        device.LoadProjectionMatrix(camera.projectionMatrix);
        float half = camera.fieldOfView * 0.5f * 0.0174532924f;
        float c = Mathf.Cos(half) / Mathf.Sin(half);
        float a = camera.aspect;
        DrawPasses(device, material, a / -c * distance, a / c * distance, 1f / -c * distance, 1f / c * distance, -distance);
    }

    public static void DrawRectQuad(float x1, float x2, float y1, float y2, Texture source, RenderTexture target,
                                    Material material)
    {
        IFilterDevice device = FilterDevice.Current;
        Begin(device, source, target, material);
        device.LoadOrtho();
        DrawPasses(device, material, x1, x2, y1, y2, 0.1f);
    }

    public static void DrawEdgeStrips(RenderTexture target, Material material)
    {
        CameraFilterBase.EdgeFrame(target, material);
    }

    static void Begin(IFilterDevice device, Texture source, RenderTexture target, Material material)
    {
        device.SetActive(target);
        device.SetTexture(material, MainTextureInput, source);
        device.PushMatrix();
    }

    // v runs 1 along y1 and 0 along y2; the pass count is read again every round.
    static void DrawPasses(IFilterDevice device, Material material, float x1, float x2, float y1, float y2, float z)
    {
        for (int pass = 0; pass < material.passCount; ++pass)
        {
            device.SetPass(material, pass);
            device.Begin(GL.QUADS);
            CameraFilterBase.TexturedQuad(device, x1, x2, y1, y2, z);
            device.End();
        }
        device.PopMatrix();
    }
}
