using OrvexEngine;

// Base of the simple camera effects: one shader set in the scene and one
// material made from it in the first frame that needs it (hidden and never
// saved), destroyed when the component is switched off.
public class SingleShaderFilter : MonoBehaviour
{
    public const HideFlags CreatedObjectFlags = HideFlags.HideAndDontSave;

    public Shader filterShader;
    public Material filterMaterial;

    protected static IFilterDevice Device
    {
        get { return FilterDevice.Current; }
    }

    public virtual void OnDisable()
    {
        // The field keeps the destroyed reference; FilterMaterial makes a new one next time.
        if (filterMaterial)
            Object.DestroyImmediate(filterMaterial);
    }

    // Decided once: a component switched off here stays off.
    public virtual void Start()
    {
        if (!Device.SupportsImageEffects)
        {
            enabled = false;
            return;
        }
        if (!filterShader || !Device.IsShaderSupported(filterShader))
            enabled = false;
    }

    public Material FilterMaterial
    {
        get
        {
            if (filterMaterial == null)
            {
                filterMaterial = Device.CreateMaterial(filterShader);
                Device.SetHideFlags(filterMaterial, CreatedObjectFlags);
            }
            return filterMaterial;
        }
    }
}
