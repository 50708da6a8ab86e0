using OrvexEngine;

// One pass picked from pairs (2 x passPair, +1 for the variant), optionally
// drawn shrunken first and composited over the source with pass 6.
public class SelectablePassFilter : CameraFilterBase
{
    public const int CompositePass = 6;
    public const string RadiusInput = "_Radius";
    public const string WeightInput = "_Weight";
    public const string ShrunkenInput = "_LowRez";

    public Shader filterShader;
    public Material filterMaterial;
    public int pairVariant = 0;
    public int passPair = 1;
    public float weight = 1.0f;
    public float radius = 5.0f;
    public int downsampleShift = 0;

    public override bool ValidateResources()
    {
        TestPlatformSupport(true);
        filterMaterial = PrepareMaterialOrDisable(filterShader, filterMaterial);
        return FinishValidation();
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        device.SetFloat(filterMaterial, RadiusInput, radius < 0f ? 0f : radius);
        device.SetFloat(filterMaterial, WeightInput, weight);
        device.SetFilterMode(source, FilterMode.Bilinear);
        RenderTexture target = destination;
        if (downsampleShift != 0)
        {
            target = device.GetTemporary(source.width >> downsampleShift, source.height >> downsampleShift, 0, source.format);
            device.SetFilterMode(target, FilterMode.Bilinear);
        }
        device.Blit(source, target, filterMaterial, 2 * passPair + (pairVariant != 0 ? 1 : 0));
        if (downsampleShift != 0)
        {
            device.SetTexture(filterMaterial, ShrunkenInput, target);
            device.Blit(source, destination, filterMaterial, CompositePass);
        }
        if (target != destination)
            device.ReleaseTemporary(target);
    }
}
