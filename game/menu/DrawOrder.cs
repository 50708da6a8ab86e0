using OrvexEngine;

// The draw order of a screen part; the model presenter writes the screen's
// order into every one it attaches.
public class DrawOrder : MonoBehaviour
{
    public int order;
    public int offset;
}
