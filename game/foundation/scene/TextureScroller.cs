using OrvexEngine;

// Scrolls a material's main texture vertically at a fixed speed; the offset
// grows without wrapping.
public class TextureScroller : MonoBehaviour
{
    public Renderer scrollRenderer;
    public float speed = 0.5f;
    public float offset = 1f;

    public void Start()
    {
        scrollRenderer = GetComponent<Renderer>();
        if (scrollRenderer == null)
            enabled = false;
        else
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "TextureScroller: {0} scrolls its texture at {1:0.##} a second", name, speed));
    }

    public void Update()
    {
        offset += speed * Time.deltaTime;
        scrollRenderer.material.SetTextureOffset(TextureSheetAnimator.TextureProperty, new Vector2(0f, offset));
    }
}
