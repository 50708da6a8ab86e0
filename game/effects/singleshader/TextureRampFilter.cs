using OrvexEngine;

// Maps the image's brightness through a ramp texture.
public class TextureRampFilter : SingleShaderFilter
{
    public const string RampTextureInput = "_RampTex";

    public Texture rampTexture;

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Material material = FilterMaterial;
        Device.SetTexture(material, RampTextureInput, rampTexture);
        Device.Blit(source, destination, material, -1);
    }
}
