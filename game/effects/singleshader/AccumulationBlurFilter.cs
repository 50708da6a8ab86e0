using OrvexEngine;

// Leaves trails behind moving things: each frame is blended into a history
// image kept across frames, and the history is what the camera shows.
public class AccumulationBlurFilter : SingleShaderFilter
{
    public const string HistoryInput = "_HistoryTex";
    public const string AmountInput = "_AccumAmount";
    public const float MaxTrail = 0.92f;

    public RenderTexture historyTexture;
    public float trailAmount = 0.8f;
    public bool extraSoftening = false;

    public override void Start()
    {
        if (!Device.SupportsRenderTextures)
        {
            enabled = false;
            return;
        }
        base.Start();
    }

    public override void OnDisable()
    {
        base.OnDisable();
        if (historyTexture)
            Object.DestroyImmediate(historyTexture);
    }

    public void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        IFilterDevice device = Device;
        if (historyTexture == null || historyTexture.width != source.width || historyTexture.height != source.height)
        {
            // A new size starts the trail afresh from this frame.
            if (historyTexture)
                Object.DestroyImmediate(historyTexture);
            historyTexture = device.CreateRenderTexture(source.width, source.height, 0);
            device.SetHideFlags(historyTexture, CreatedObjectFlags);
            device.Copy(source, historyTexture);
        }
        if (extraSoftening)
        {
            RenderTexture quarter = device.GetTemporary(source.width / 4, source.height / 4, 0, RenderTextureFormat.Default);
            device.MarkRestoreExpected(historyTexture);
            device.Copy(historyTexture, quarter);
            device.Copy(quarter, historyTexture);
            device.ReleaseTemporary(quarter);
        }
        trailAmount = Mathf.Clamp(trailAmount, 0f, MaxTrail);
        Material material = FilterMaterial;
        device.SetTexture(material, HistoryInput, historyTexture);
        device.SetFloat(material, AmountInput, 1f - trailAmount);
        device.MarkRestoreExpected(historyTexture);
        device.Blit(source, historyTexture, material, -1);
        device.Copy(historyTexture, destination);
    }
}
