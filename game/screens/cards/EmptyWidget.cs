// A widget with nothing to show, for a part that needs only a component.
public class EmptyWidget : BaseBehaviour
{
}
