using OrvexEngine;

// Hands the shader the four corner rays of the camera frustum (rows of a
// matrix) and draws the image with a quad whose vertex z names the corner
// row, so the shader can rebuild each pixel's world-space ray.
public class FrustumRayFilter : CameraFilterBase
{
    public const string CornersInput = "_FrustumCornersWS";
    public const string CameraPositionInput = "_CameraWS";
    public const string DistanceInput = "_GlobalDensityParams";
    public const string HeightInput = "_HeightParams";
    public const string DensityInput = "_GlobalDensity";
    public const string TintInput = "_FogColor";

    public Shader rayShader;
    public Material rayMaterial;
    public int passIndex = 0;
    public float nearPlane = 0.5f;
    public float farPlane = 50.0f;
    public float fieldOfView = 60.0f;
    public float aspectRatio = 1.333333f;
    public float distanceOffset = 200.0f;
    public float densityPercent = 1.0f;
    public float heightRange = 100.0f;
    public float baseHeight = 0.0f;
    public Color tint = new Color(0.5f, 0.5f, 0.5f, 1f);

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        rayMaterial = PrepareMaterialOrDisable(rayShader, rayMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        Camera own = GetComponent<Camera>();
        nearPlane = own.nearClipPlane;
        farPlane = own.farClipPlane;
        fieldOfView = own.fieldOfView;
        aspectRatio = own.aspect;

        float scale;
        Matrix4x4 corners = CornerRays(own.transform, out scale);
        device.SetMatrix(rayMaterial, CornersInput, corners);
        Vector3 position = own.transform.position;
        device.SetVector(rayMaterial, CameraPositionInput, new Vector4(position.x, position.y, position.z, 0f));
        device.SetVector(rayMaterial, DistanceInput, new Vector4(1.0f / distanceOffset, scale - distanceOffset, 0f, 0f));
        device.SetVector(rayMaterial, HeightInput, new Vector4(baseHeight, 1.0f / heightRange, 0f, 0f));
        device.SetFloat(rayMaterial, DensityInput, densityPercent * 0.01f);
        device.SetColor(rayMaterial, TintInput, tint);
        DrawCornerQuad(source, destination, rayMaterial, passIndex);
    }

    // Rows: top left, top right, bottom right, bottom left, each reaching the far plane.
    public Matrix4x4 CornerRays(Transform view, out float scale)
    {
        Matrix4x4 m = Matrix4x4.identity;
        float tn = Mathf.Tan(fieldOfView * 0.5f * 0.0174532924f);
        Vector3 toRight = view.right * nearPlane * tn * aspectRatio;
        Vector3 toTop = view.up * nearPlane * tn;
        Vector3 f = view.forward * nearPlane;
        Vector3 topLeft = f - toRight + toTop;
        scale = topLeft.magnitude * farPlane / nearPlane;
        Vector3[] rows = { topLeft, f + toRight + toTop, f + toRight - toTop, f - toRight - toTop };
        for (int i = 0; i < 4; ++i)
        {
            Vector3 ray = Vector3.Normalize(rows[i]) * scale;
            m.SetRow(i, new Vector4(ray.x, ray.y, ray.z, 0f));
        }
        return m;
    }

    public static void DrawCornerQuad(Texture source, RenderTexture target, Material material, int pass)
    {
        IFilterDevice device = FilterDevice.Current;
        device.SetActive(target);
        device.SetTexture(material, FilterQuadDrawing.MainTextureInput, source);
        device.PushMatrix();
        device.LoadOrtho();
        device.SetPass(material, pass);
        device.Begin(GL.QUADS);
        device.MultiTexCoord2(0, 0f, 0f);
        device.Vertex3(0f, 0f, 3f);
        device.MultiTexCoord2(0, 1f, 0f);
        device.Vertex3(1f, 0f, 2f);
        device.MultiTexCoord2(0, 1f, 1f);
        device.Vertex3(1f, 1f, 1f);
        device.MultiTexCoord2(0, 0f, 1f);
        device.Vertex3(0f, 1f, 0f);
        device.End();
        device.PopMatrix();
    }
}
