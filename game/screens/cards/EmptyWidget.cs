public class EmptyWidget : BaseBehaviour
{
}
