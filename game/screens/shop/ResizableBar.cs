using OrvexEngine;

// A bar of an upgrade display: shown at a width with its height kept, or hidden.
public class ResizableBar : MonoBehaviour
{
    public Vector2 dimensions = new Vector2(0f, 10f);

    public void Show(float width)
    {
        dimensions = new Vector2(width, dimensions.y);
        transform.localScale = new Vector3(width, dimensions.y, 1f);
        gameObject.SetActive(true);
    }

    public void Hide()
    {
        gameObject.SetActive(false);
    }
}
