using System;
using NUnit.Framework;
using static Game.Tests.WireTestBytes;

namespace Game.Tests
{
    [TestFixture]
    public class ValueListCodecTests
    {
        static byte[] Tagged(object[] values)
        {
            var message = new BluetoothMessage();
            ValueListCodec.WriteTaggedValues(message, values);
            return message.Data;
        }

        public static readonly object[] Lists =
        {
            new object[] { new object[] { 1.5f, "a", 7, (byte)200, true },
                           "05 00 00 00 | 00 00 00 C0 3F | 01 01 00 00 00 61 | 02 07 00 00 00 | 03 C8 | 04 00" },
            new object[] { new object[0], "00 00 00 00" },
            new object[] { new object[] { 5 }, "01 00 00 00 02 05 00 00 00" },
            new object[] { new object[] { (byte)5, false, "" }, "03 00 00 00 | 03 05 | 04 01 | 01 00 00 00 00" },
        };

        [TestCaseSource(nameof(Lists))]
        public void TaggedListsHaveTheirFixedBytes(object[] values, string bytes)
        {
            Assert.AreEqual(bytes.Replace(" | ", " "), Show(Tagged(values)));
        }

        [TestCaseSource(nameof(Lists))]
        public void TaggedListsRoundTripOverBothMessageForms(object[] values, string unused)
        {
            AssertSameValues(values, ValueListCodec.ReadTaggedValues(new BluetoothMessage(Tagged(values))));

            var outgoing = new UdpOutgoingMessage();
            ValueListCodec.WriteTaggedValues(outgoing, values);
            var incoming = new UdpIncomingMessage(outgoing.ToArray());
            AssertSameValues(values, ValueListCodec.ReadTaggedValues(incoming));
            Assert.AreEqual(0, incoming.Remaining);
        }

        static void AssertSameValues(object[] written, object[] read)
        {
            CollectionAssert.AreEqual(written, read);
            for (int i = 0; i < read.Length; ++i)
                Assert.AreEqual(written[i].GetType(), read[i].GetType(), "type of value " + i);
        }

        [Test]
        public void TheTypeTestIsExact()
        {
            Assert.AreEqual("01 00 00 00 02 07 00 00 00", Show(Tagged(new object[] { 7 })), "an int is never a float");
            Assert.AreEqual("01 00 00 00 03 07", Show(Tagged(new object[] { (byte)7 })), "a byte is never an int");
        }

        // Past a value of unknown size the rest of the list cannot be found:
        // the list is refused (the transports drop its message with a warning).
        [Test]
        public void AnUnknownTagRefusesTheList()
        {
            var message = new BluetoothMessage(Hex("02 00 00 00 | 09 | 02 2A 00 00 00"));
            Assert.Throws<FormatException>(() => ValueListCodec.ReadTaggedValues(message));
        }

        [TestCase(typeof(double))]
        [TestCase(typeof(long))]
        [TestCase(null)]
        public void AListWithAValueThatCannotTravelIsRefusedWhole(Type kind)
        {
            object odd = kind == null ? null : Convert.ChangeType(3, kind);
            var message = new BluetoothMessage();
            Assert.Throws<ArgumentException>(() => ValueListCodec.WriteTaggedValues(message, new object[] { 1, odd, "x" }));
            Assert.AreEqual(0, message.Data.Length, "nothing written");
            var outgoing = new UdpOutgoingMessage();
            Assert.Throws<ArgumentException>(() => ValueListCodec.WriteTaggedValues(outgoing, new[] { odd }));
            Assert.AreEqual(0, outgoing.Length);
        }

        [TestCase("FF FF FF 7F | 02 01 00 00 00", Description = "count far beyond the bytes left")]
        [TestCase("03 00 00 00 | 03 01 | 03", Description = "count one beyond the bytes left")]
        [TestCase("01 00 00 00 | 02 01 00", Description = "value cut short")]
        public void AListTheMessageCannotHoldFails(string bytes)
        {
            Assert.Throws<IndexOutOfRangeException>(() => ValueListCodec.ReadTaggedValues(new BluetoothMessage(Hex(bytes))));
            Assert.Throws<IndexOutOfRangeException>(() => ValueListCodec.ReadTaggedValues(new UdpIncomingMessage(Hex(bytes))));
        }

        [Test]
        public void UntaggedListsWriteValuesOnlyAndNestedArraysInPlace()
        {
            var message = new BluetoothMessage();
            ValueListCodec.WriteUntaggedValues(message, new object[] { (byte)1, new object[] { 2, true }, 3.0, "b" });
            Assert.AreEqual("01 02 00 00 00 00 01 00 00 00 62", Show(message.Data));

            var outgoing = new UdpOutgoingMessage();
            ValueListCodec.WriteUntaggedValues(outgoing, new object[] { (byte)1, new object[] { 2, true } });
            var incoming = new UdpIncomingMessage(outgoing.ToArray());
            Assert.AreEqual(1, incoming.ReadByte());
            Assert.AreEqual(2, incoming.ReadInt());
            Assert.IsTrue(incoming.ReadBool());
            Assert.AreEqual(0, incoming.Remaining);
        }
    }
}
