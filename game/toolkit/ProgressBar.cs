using OrvexEngine;

// A bar filled to a value in 0..1: the fill's x scale.
public sealed class ProgressBar : BaseBehaviour
{
    public Transform fill;
    public float value;

    public float Value
    {
        get { return value; }
        set
        {
            this.value = Mathf.Clamp(value, 0f, 1f);
            if (fill != null)
            {
                Vector3 scale = fill.localScale;
                fill.localScale = new Vector3(this.value, scale.y, scale.z);
            }
        }
    }
}
