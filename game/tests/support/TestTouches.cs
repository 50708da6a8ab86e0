using System.Reflection;
using OrvexEngine;

namespace Game.Tests
{
    // Touches as the engine reports them, for components that take their
    // touches from a caller.
    public static class TestTouches
    {
        public static Touch Make(int finger, float x, float y, TouchPhase phase)
        {
            object touch = new Touch();
            const BindingFlags Field = BindingFlags.NonPublic | BindingFlags.Instance;
            typeof(Touch).GetField("m_FingerId", Field).SetValue(touch, finger);
            typeof(Touch).GetField("m_Position", Field).SetValue(touch, new Vector2(x, y));
            typeof(Touch).GetField("m_Phase", Field).SetValue(touch, phase);
            return (Touch)touch;
        }
    }
}
