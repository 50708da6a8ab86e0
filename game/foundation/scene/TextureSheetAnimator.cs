using OrvexEngine;

// Steps a material's main texture through a sprite sheet read left to right,
// top row first, at a fixed frame rate from the level's load.
public class TextureSheetAnimator : MonoBehaviour
{
    public const string TextureProperty = "_MainTex";

    public Renderer sheetRenderer;
    public int columns = 1;
    public int rows = 1;
    public int framesPerSecond = 10;
    public float columnStep;
    public float rowStep;
    public int lastFrame = -1;

    public void Start()
    {
        columnStep = 1f / columns;
        rowStep = 1f / rows;
        sheetRenderer = GetComponent<Renderer>();
        if (sheetRenderer == null)
            enabled = false;
    }

    public void Update()
    {
        int frame = (int)(Time.timeSinceLevelLoad * framesPerSecond) % (columns * rows);
        if (frame == lastFrame)
            return;
        int column = frame % columns;
        int row = frame / columns;
        Material material = sheetRenderer.material;
        material.SetTextureOffset(TextureProperty, new Vector2(column * columnStep, 1f - rowStep - row * rowStep));
        material.SetTextureScale(TextureProperty, new Vector2(columnStep, rowStep));
        lastFrame = frame;
    }
}
