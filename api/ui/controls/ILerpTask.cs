using OrvexEngine.Events;

namespace OrvexEngine.UI
{
    public interface ILerpTask
    {
        void Apply(float fraction);
        bool unscaled { get; }
        float seconds { get; }
        bool HasCallback();
    }
}
