using NUnit.Framework;

namespace Game.Effects.Tests
{
    // A fixture whose tests each run against a fresh recording device,
    // installed before the test and put back after it. The device makes no
    // render textures of format 13 (the velocity and luminance formats): the
    // effects fall back to format 2 as on such a device.
    public abstract class RecordingFixture
    {
        protected RecordingFilterDevice m_Device;

        [SetUp]
        public void InstallDevice()
        {
            m_Device = new RecordingFilterDevice().Install();
            m_Device.unsupportedFormats.Add(13);
        }

        [TearDown]
        public void RemoveDevice()
        {
            m_Device.Dispose();
        }
    }
}
