using OrvexEngine;

// Seven alternative shaders, one applied by activeMode. Only the mode-5
// shader is required; a mode without a material copies the image unchanged.
public class ShaderModeFilter : CameraFilterBase
{
    public const string InputA = "_InputA";
    public const string InputB = "_InputB";
    public const string InputC = "_InputC";

    public Shader variantShader5;
    public Material variantMaterial5;
    public Shader variantShader6;
    public Material variantMaterial6;
    public Shader variantShader4;
    public Material variantMaterial4;
    public Shader variantShader2;
    public Material variantMaterial2;
    public Shader variantShader3;
    public Material variantMaterial3;
    public Shader variantShader0;
    public Material variantMaterial0;
    public Shader variantShader1;
    public Material variantMaterial1;
    public int activeMode = 1;
    public bool modeFourAltPass = false;
    public float modeFourInputA = 0.2f;
    public float modeFourInputB = 18.0f;
    public float modeOneInputA = 0.05f;
    public float modeOneInputB = 0.2f;
    public float modeOneInputC = 4.0f;
    public bool modeSixAltPass = false;

    public override bool ValidateResources()
    {
        TestPlatformSupport(false);
        variantMaterial2 = PrepareMaterial(variantShader2, variantMaterial2);
        variantMaterial3 = PrepareMaterial(variantShader3, variantMaterial3);
        variantMaterial0 = PrepareMaterial(variantShader0, variantMaterial0);
        variantMaterial1 = PrepareMaterial(variantShader1, variantMaterial1);
        variantMaterial4 = PrepareMaterial(variantShader4, variantMaterial4);
        variantMaterial5 = PrepareMaterial(variantShader5, variantMaterial5);
        variantMaterial6 = PrepareMaterial(variantShader6, variantMaterial6);
        // A missing required shader cannot run either: off as for an unsupported one.
        if (!variantShader5 || !Device.IsShaderSupported(variantShader5))
        {
            DisableFilter();
            WarnFilterDisabled();
        }
        return filterAvailable;
    }

    public virtual void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (CopiedUnchanged(source, destination))
            return;
        IFilterDevice device = Device;
        if (activeMode == 1 && variantMaterial1 != null)
        {
            device.SetFloat(variantMaterial1, InputA, modeOneInputA);
            device.SetFloat(variantMaterial1, InputB, modeOneInputB);
            device.SetFloat(variantMaterial1, InputC, modeOneInputC);
            device.Blit(source, destination, variantMaterial1, -1);
        }
        else if (activeMode == 3 && variantMaterial3 != null)
        {
            device.Blit(source, destination, variantMaterial3, -1);
        }
        else if (activeMode == 2 && variantMaterial2 != null)
        {
            device.SetAnisoLevel(source, 4);
            device.Blit(source, destination, variantMaterial2, -1);
            device.SetAnisoLevel(source, 0);
        }
        else if (activeMode == 0 && variantMaterial0 != null)
        {
            device.Blit(source, destination, variantMaterial0, -1);
        }
        else if (activeMode == 5 && variantMaterial5 != null)
        {
            device.Blit(source, destination, variantMaterial5, -1);
        }
        else if (activeMode == 6 && variantMaterial6 != null)
        {
            device.SetAnisoLevel(source, 0);
            RenderTexture first = Temporary(source.width, source.height);
            device.Blit(source, first, variantMaterial6, 0);
            device.Blit(first, destination, variantMaterial6, modeSixAltPass ? 2 : 1);
            device.ReleaseTemporary(first);
        }
        else if (activeMode == 4 && variantMaterial4 != null)
        {
            device.SetAnisoLevel(source, 0);
            device.SetFloat(variantMaterial4, InputA, modeFourInputA);
            device.SetFloat(variantMaterial4, InputB, modeFourInputB);
            device.Blit(source, destination, variantMaterial4, modeFourAltPass ? 1 : 0);
        }
        else
        {
            device.Copy(source, destination);
        }
    }

    public virtual Material CurrentModeMaterial()
    {
        switch (activeMode)
        {
            case 0: return variantMaterial0;
            case 1: return variantMaterial1;
            case 2: return variantMaterial2;
            case 3: return variantMaterial3;
            case 4: return variantMaterial4;
            case 5: return variantMaterial5;
            case 6: return variantMaterial6;
            default: return null;
        }
    }
}
