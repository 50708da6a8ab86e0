// Marks objects in the scene data; does nothing.
public class InertMarker : BaseBehaviour
{
}
