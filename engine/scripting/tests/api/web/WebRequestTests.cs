using System.Collections;
using System.Collections.Generic;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Waits for a request from a coroutine and notes the frame it resumed in.
    public class FetchScript : MonoBehaviour
    {
        public bool resumed;
        public bool doneWhenResumed;

        public IEnumerator Fetch(WWW request)
        {
            yield return request;
            resumed = true;
            doneWhenResumed = request.isDone;
        }
    }

    // Requests from scripts against the test host's server on 127.0.0.1,
    // waited for by a coroutine through the real frame loop.
    [TestFixture]
    public class WebRequestTests
    {
        const float kFrame = 0.02f;
        string m_Base;
        readonly List<Object> m_Created = new List<Object>();

        [SetUp]
        public void Begin()
        {
            m_Base = "http://127.0.0.1:" + WebProbe.WebStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (Object created in m_Created)
                Object.Destroy(created);
            m_Created.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
        }

        // Runs frames until the coroutine resumed (at most about ten seconds).
        FetchScript Await(WWW request)
        {
            GameObject holder = new GameObject("fetch");
            m_Created.Add(holder);
            FetchScript script = holder.AddComponent<FetchScript>();
            script.StartCoroutine(script.Fetch(request));
            for (int i = 0; i < 1000 && !script.resumed; ++i)
            {
                LoopProbe.LoopRunFrames(1, kFrame);
                if (!script.resumed)
                    Thread.Sleep(10);
            }
            Assert.IsTrue(script.resumed, "the coroutine resumed");
            Assert.IsTrue(script.doneWhenResumed, "only once the request was done");
            return script;
        }

        [Test]
        public void ACoroutineWaitsForAGetAndReadsTextInTheResponseCharset()
        {
            WWW request = new WWW(m_Base + "/text");
            Await(request);
            Assert.IsNull(request.error);
            Assert.AreEqual("GET", WebProbe.WebLastMethod());
            Assert.AreEqual("h\u00e9llo", request.text, "decoded as ISO-8859-1");
            Assert.AreEqual(5, request.bytes.Length);
            Dictionary<string, string> headers = request.responseHeaders;
            Assert.AreEqual("yes", headers["X-REPLY"]);
            StringAssert.StartsWith("text/plain", headers["CONTENT-TYPE"]);
            Assert.AreEqual(m_Base + "/text", request.url);
            Assert.AreNotEqual("", WebProbe.WebLastHeader("X-Orvex-Version"), "http requests carry the engine version");
        }

        [Test]
        public void AFormOfTextFieldsPostsAUrlEncodedBody()
        {
            WebForm form = new WebForm();
            form.AddField("a b", "c&d\u00e9");
            form.AddField("laps", 5);
            WWW request = new WWW(m_Base + "/echo", form);
            Await(request);
            Assert.IsNull(request.error);
            Assert.AreEqual("POST", WebProbe.WebLastMethod());
            Assert.AreEqual("application/x-www-form-urlencoded", WebProbe.WebLastHeader("Content-Type"));
            Assert.AreEqual("a+b=c%26d%c3%a9&laps=5", WebProbe.WebLastBody());
            Assert.AreEqual(WebProbe.WebLastBody(), request.text, "the server echoed the body");
        }

        [Test]
        public void AFormWithABinaryPartPostsMultipartFormData()
        {
            WebForm form = new WebForm();
            form.AddField("name", "rider");
            form.AddBinaryData("file", new byte[] { 1, 2, 3 }, null);
            WWW request = new WWW(m_Base + "/echo", form);
            Await(request);
            string contentType = WebProbe.WebLastHeader("Content-Type");
            StringAssert.StartsWith("multipart/form-data; boundary=\"", contentType);
            Assert.AreEqual("file|file.dat|application/octet-stream|\u0001\u0002\u0003\n" +
                            "name||text/plain; charset=\"utf-8\"|rider\n",
                            WebProbe.WebLastBody(), "the server read both parts");
        }

        [Test]
        public void HeaderPairsReachTheServer()
        {
            Dictionary<string, string> headers = new Dictionary<string, string>();
            headers["X-Track"] = "oval";
            headers["X-Lap"] = "3";
            WWW request = new WWW(m_Base + "/echo", Encoding.ASCII.GetBytes("body"), headers);
            Await(request);
            Assert.AreEqual("POST", WebProbe.WebLastMethod());
            Assert.AreEqual("oval", WebProbe.WebLastHeader("X-Track"));
            Assert.AreEqual("3", WebProbe.WebLastHeader("X-Lap"));
            Assert.AreEqual("body", request.text);
        }

        [Test]
        public void AnEmptyBodyMakesAGet()
        {
            WWW request = new WWW(m_Base + "/echo", new byte[0], new Dictionary<string, string>());
            Await(request);
            Assert.AreEqual("GET", WebProbe.WebLastMethod());
            Assert.AreEqual("got", request.text);
        }

        [TestCase("X-Bad", "a\r\nInjected: 1")]
        [TestCase("X-Bad", "a\nInjected: 1")]
        [TestCase("X-Bad\r\nInjected", "1")]
        public void AHeaderWithALineBreakIsRefusedBeforeTheRequestIsMade(string name, string value)
        {
            int before = WebProbe.WebRequestCount();
            Dictionary<string, string> headers = new Dictionary<string, string>();
            headers[name] = value;
            WWW request = new WWW(m_Base + "/echo", Encoding.ASCII.GetBytes("x"), headers);
            Await(request);
            StringAssert.StartsWith("Refused", request.error);
            Assert.AreEqual(before, WebProbe.WebRequestCount(), "nothing reached the server");
        }

        [Test]
        public void AnHttpErrorStatusIsTheRequestsError()
        {
            WWW request = new WWW(m_Base + "/missing");
            Await(request);
            Assert.IsNotNull(request.error);
            StringAssert.Contains("404", request.error);
        }

        [Test]
        public void TextAndHeadersOfARunningRequestRaiseAndBytesAreEmpty()
        {
            WWW request = new WWW(m_Base + "/slow");
            Assert.IsFalse(request.isDone);
            Assert.Throws<OrvexException>(() => { string unused = request.text; });
            Assert.Throws<OrvexException>(() => { var unused = request.responseHeaders; });
            Assert.AreEqual(0, request.bytes.Length);
            Assert.IsNull(request.error);
            request.Dispose();
        }

        [Test]
        public void ADisposedRequestRaisesOnEveryProperty()
        {
            WWW request = new WWW(m_Base + "/slow");
            request.Dispose();
            request.Dispose();
            System.NullReferenceException error = Assert.Throws<System.NullReferenceException>(() => { bool unused = request.isDone; });
            Assert.AreEqual("WWW class has already been disposed.", error.Message);
            Assert.Throws<System.NullReferenceException>(() => { byte[] unused = request.bytes; });
            Assert.Throws<System.NullReferenceException>(() => { string unused = request.error; });
            Assert.Throws<System.NullReferenceException>(() => { string unused = request.url; });
        }
    }
}
