using OrvexEngine;

// Draws the image through its shader as it is (an inversion, a sepia, ...).
public class PlainShaderFilter : SingleShaderFilter
{
    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Device.Blit(source, destination, FilterMaterial, -1);
    }
}
