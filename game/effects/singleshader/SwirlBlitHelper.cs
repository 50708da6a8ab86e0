using OrvexEngine;

// The rotation distortion shared by the swirl and the whirl.
public class SwirlBlitHelper
{
    public const string RotationInput = "_RotationMatrix";
    public const string CenterRadiusInput = "_CenterRadius";
    public const string AngleInput = "_Angle";
    const float RadiansPerDegree = 0.017453292f;

    public static void BlitSwirl(Material material, RenderTexture source, RenderTexture destination, float angle,
                                 Vector2 center, Vector2 radius)
    {
        IFilterDevice device = FilterDevice.Current;
        // A source stored upside down turns the other way round a mirrored centre,
        // so the swirl looks the same on screen.
        if (device.TexelSize(source).y < 0f)
        {
            center.y = 1f - center.y;
            angle = -angle;
        }
        Matrix4x4 rotation = Matrix4x4.TRS(Vector3.zero, Quaternion.Euler(0f, 0f, angle), Vector3.one);
        device.SetMatrix(material, RotationInput, rotation);
        device.SetVector(material, CenterRadiusInput, new Vector4(center.x, center.y, radius.x, radius.y));
        device.SetFloat(material, AngleInput, angle * RadiansPerDegree);
        device.Blit(source, destination, material, -1);
    }

    public static void Copy(RenderTexture source, RenderTexture destination)
    {
        FilterDevice.Current.Copy(source, destination);
    }

    public static void BlitAllPasses(Material material, RenderTexture source, RenderTexture destination)
    {
        FilterDevice.Current.Blit(source, destination, material, -1);
    }
}
