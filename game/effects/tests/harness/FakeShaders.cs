using OrvexEngine;

namespace Game.Effects.Tests
{
    // Shaders for the tests against the recording device, which never draws:
    // any compiled shader serves, and the device decides whether it is supported.
    public static class FakeShaders
    {
        public static Shader One
        {
            get { return Shader.Find("Hidden/BlitCopy"); }
        }

        public static Shader Other
        {
            get { return Shader.Find("Simple/Color"); }
        }

        // Two passes, for the drawing that repeats per pass.
        public static Shader TwoPass
        {
            get { return Shader.Find("Test/TwoPass"); }
        }
    }
}
