using OrvexEngine;

// The ramp lookup with the ramp shifted along its length.
public class TextureRampOffsetFilter : SingleShaderFilter
{
    public const string RampShiftInput = "_RampOffset";

    public Texture rampTexture;
    public float rampShift = 0f;

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = FilterMaterial;
        Device.SetTexture(material, TextureRampFilter.RampTextureInput, rampTexture);
        Device.SetFloat(material, RampShiftInput, rampShift);
        Device.Blit(source, destination, material, -1);
    }
}
