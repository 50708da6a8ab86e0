using System;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The client library's answers as the scripts get them: a picture's data
    // URL becomes the result's texture, other texts stay as they came.
    [TestFixture]
    public class SandboxFacebookSdkTests
    {
        [Test]
        public void APicturesDataUrlBecomesATextureOfItsSize()
        {
            var source = new Texture2D(5, 3);
            string url = "data:image/png;base64," + Convert.ToBase64String(source.EncodeToPNG());
            FacebookResult result = SandboxFacebookSdk.ResultOf(null, url);
            Assert.IsNull(result.Error);
            Assert.IsNotNull(result.Texture);
            Assert.AreEqual(5, result.Texture.width);
            Assert.AreEqual(3, result.Texture.height);
        }

        [Test]
        public void ADataUrlThatIsNoImageIsAnError()
        {
            FacebookResult broken = SandboxFacebookSdk.ResultOf(null, "data:image/png;base64,AAAA");
            Assert.IsNotNull(broken.Error);
            Assert.IsNull(broken.Texture);
            FacebookResult notBase64 = SandboxFacebookSdk.ResultOf(null, "data:image/png;base64,%%%");
            Assert.IsNotNull(notBase64.Error);
        }

        [Test]
        public void TextsAndErrorsStayAsTheyCame()
        {
            FacebookResult text = SandboxFacebookSdk.ResultOf(null, "{\"data\":[]}");
            Assert.AreEqual("{\"data\":[]}", text.Text);
            Assert.IsNull(text.Texture);
            FacebookResult failed = SandboxFacebookSdk.ResultOf("error 5", "data:image/png;base64,AAAA");
            Assert.AreEqual("error 5", failed.Error);
            Assert.IsNull(failed.Texture);
        }
    }
}
