using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public interface ILayoutExcluder
    {
        bool excludeFromLayout { get; }
    }
}
