using System.Collections;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Form bodies, their encoders and the parsing of response headers: plain
    // managed code, no request is made.
    [TestFixture]
    public class WebFormTests
    {
        static string Ascii(byte[] bytes)
        {
            return Encoding.GetEncoding("iso-8859-1").GetString(bytes);
        }

        [TestCase("abc-_.~", "abc-_.~")]
        [TestCase("a b", "a+b")]
        [TestCase("x&y=z?", "x%26y%3dz%3f")]
        [TestCase("\u00e9", "%c3%a9")]
        [TestCase("\t\u007f", "%09%7f")]
        public void UrlEncodingEscapesWithLowerCaseDigits(string text, string encoded)
        {
            Assert.AreEqual(encoded, Ascii(WebTranscoder.URLEncode(Encoding.UTF8.GetBytes(text))));
        }

        [TestCase("plain", "plain")]
        [TestCase("a b", "a_b")]
        [TestCase("caf\u00e9", "caf=C3=A9")]
        [TestCase("q?=_", "q=3F=3D=5F")]
        public void QEncodingEscapesWithUpperCaseDigits(string text, string encoded)
        {
            Assert.AreEqual(encoded, WebTranscoder.QPEncode(text, Encoding.UTF8));
        }

        [Test]
        public void TextFieldsMakeAUrlEncodedBody()
        {
            WebForm form = new WebForm();
            form.AddField("a b", "x/y");
            form.AddField("n", 12);
            Assert.AreEqual("a+b=x%2fy&n=12", Ascii(form.data));
            Assert.AreEqual("application/x-www-form-urlencoded", form.headers["Content-Type"]);
            Assert.AreEqual(Ascii(form.data), Ascii(form.data), "reading the body twice gives the same bytes");
        }

        [TestCase(8, false)]
        [TestCase(9, true)]
        public void OnlyMoreThanEightBytesOfSignatureArePng(int length, bool png)
        {
            byte[] contents = new byte[length];
            byte[] signature = { 137, 80, 78, 71, 13, 10, 26, 10 };
            System.Array.Copy(signature, contents, 8);
            WebForm form = new WebForm();
            form.AddBinaryData("shot", contents, null);
            string body = Ascii(form.data);
            StringAssert.Contains(png ? "Content-Type: image/png" : "Content-Type: application/octet-stream", body);
            StringAssert.Contains(png ? "filename=\"shot.png\"" : "filename=\"shot.dat\"", body);
        }

        [Test]
        public void ANameOutsidePlainAsciiIsAnEncodedWord()
        {
            WebForm form = new WebForm();
            form.AddBinaryData("f", new byte[] { 1 }, "r\u00e9sum\u00e9 1.txt", "text/plain");
            StringAssert.Contains("filename=\"=?utf-8?Q?r=C3=A9sum=C3=A9_1.txt?=\"", Ascii(form.data));
        }

        [Test]
        public void BoundariesAreFortyIndependentAlphanumerics()
        {
            string first = (string)new WebForm { }.headers["Content-Type"];
            WebForm a = new WebForm();
            WebForm b = new WebForm();
            a.AddBinaryData("x", new byte[] { 1 }, null);
            b.AddBinaryData("x", new byte[] { 1 }, null);
            string ba = (string)a.headers["Content-Type"];
            string bb = (string)b.headers["Content-Type"];
            Assert.AreEqual("application/x-www-form-urlencoded", first);
            Assert.AreNotEqual(ba, bb);
            string boundary = ba.Substring(ba.IndexOf('"') + 1, 40);
            Assert.AreEqual('"', ba[ba.IndexOf('"') + 41]);
            foreach (char c in boundary)
                Assert.IsTrue(char.IsLetterOrDigit(c) && c < 128, "'" + c + "' is in [0-9A-Za-z]");
        }

        [Test]
        public void ResponseHeadersAreUpperCasedAndTheLastOneWins()
        {
            Dictionary<string, string> headers = WWW.ParseResponseHeaders(
                "HTTP/1.1 200 OK\nx-a: b\nBroken:line\nContent-Type: text/html\nX-A: c\n");
            Assert.AreEqual("HTTP/1.1 200 OK", headers["STATUS"]);
            Assert.AreEqual("c", headers["X-A"]);
            Assert.AreEqual("text/html", headers["CONTENT-TYPE"]);
            Assert.IsFalse(headers.ContainsKey("BROKEN"), "a line without colon and space is dropped");
            Assert.AreEqual(3, headers.Count);
            Assert.Throws<System.ArgumentException>(() => WWW.ParseResponseHeaders(null));
        }

        [Test]
        public void FlattenedHeadersAlternateNamesAndValues()
        {
            Hashtable table = new Hashtable();
            table["Content-Type"] = "text/plain";
            CollectionAssert.AreEqual(new[] { "Content-Type", "text/plain" }, WWW.FlattenHeaders(table));
            Dictionary<string, string> dictionary = new Dictionary<string, string>();
            dictionary["A"] = "1";
            dictionary["B"] = "2";
            CollectionAssert.AreEqual(new[] { "A", "1", "B", "2" }, WWW.FlattenHeaders(dictionary));
        }
    }
}
