using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using static Game.Tests.WireTestBytes;

namespace Game.Tests
{
    [TestFixture]
    public class BluetoothMessageTests
    {
        static BluetoothMessage Written(Action<BluetoothMessage> write)
        {
            var message = new BluetoothMessage();
            write(message);
            return message;
        }

        public static readonly object[] Encodings =
        {
            new object[] { "byte 200", (Action<BluetoothMessage>)(m => m.WriteByte(200)), "C8" },
            new object[] { "int 1", (Action<BluetoothMessage>)(m => m.WriteInt(1)), "01 00 00 00" },
            new object[] { "int -2", (Action<BluetoothMessage>)(m => m.WriteInt(-2)), "FE FF FF FF" },
            new object[] { "float 1.5", (Action<BluetoothMessage>)(m => m.WriteFloat(1.5f)), "00 00 C0 3F" },
            new object[] { "bool true is 0", (Action<BluetoothMessage>)(m => m.WriteBool(true)), "00" },
            new object[] { "bool false is 1", (Action<BluetoothMessage>)(m => m.WriteBool(false)), "01" },
            new object[] { "empty text", (Action<BluetoothMessage>)(m => m.WriteString("")), "00 00 00 00" },
            new object[] { "text counts UTF-8 bytes", (Action<BluetoothMessage>)(m => m.WriteString("é")), "02 00 00 00 C3 A9" },
        };

        [TestCaseSource(nameof(Encodings))]
        public void AppendsWriteTheFixedEncodings(string what, Action<BluetoothMessage> write, string bytes)
        {
            BluetoothMessage message = Written(write);
            Assert.AreEqual(bytes, Show(message.Data), what);
            Assert.AreEqual(0, message.Position, "appends never move the read position");
        }

        [Test]
        public void ReadBoolTakesOnlyZeroAsTrue()
        {
            var message = new BluetoothMessage(Hex("00 01 02 FF"));
            Assert.AreEqual(new[] { true, false, false, false },
                            new[] { message.ReadBool(), message.ReadBool(), message.ReadBool(), message.ReadBool() });
        }

        [Test]
        public void AnEmptyTextReadsBackAndAdvancesFour()
        {
            var message = new BluetoothMessage(Hex("00 00 00 00 07"));
            Assert.AreEqual("", message.ReadString());
            Assert.AreEqual(4, message.Position);
        }

        [Test]
        public void AStateMessageIsFortyNineBytes()
        {
            BluetoothMessage state = ByteTransportCore.StateMessage(1001, 2.5f, new Vector3(1, 2, 3),
                                                                    new Quaternion(0, 0, 0, 1), new Vector3(4, 5, 6));
            Assert.AreEqual(49, state.Data.Length);
            Assert.AreEqual(NetMessageType.StateSize, state.Data.Length);
            Assert.AreEqual(NetMessageType.State, state.ReadByte());
            Assert.AreEqual(1001, state.ReadInt());
            Assert.AreEqual(2.5f, state.ReadFloat());
        }

        [Test]
        public void ValuesRoundTripInOrder()
        {
            BluetoothMessage message = Written(m =>
            {
                m.WriteByte(9);
                m.WriteInt(int.MinValue);
                m.WriteFloat(-0.25f);
                m.WriteBool(true);
                m.WriteString("grüße");
                m.WriteBool(false);
            });
            var read = new BluetoothMessage(message.Data);
            Assert.AreEqual(9, read.ReadByte());
            Assert.AreEqual(int.MinValue, read.ReadInt());
            Assert.AreEqual(-0.25f, read.ReadFloat());
            Assert.IsTrue(read.ReadBool());
            Assert.AreEqual("grüße", read.ReadString());
            Assert.IsFalse(read.ReadBool());
            Assert.AreEqual(0, read.Remaining);
        }

        [Test]
        public void AnIntWithThreeBytesLeftFailsAfterTakingThem()
        {
            var message = new BluetoothMessage(Hex("05 01 02 03"));
            message.ReadByte();
            Assert.Throws<IndexOutOfRangeException>(() => message.ReadInt());
            Assert.AreEqual(4, message.Position);
        }

        [TestCase("FF FF FF FF 61", Description = "negative length")]
        [TestCase("00 00 00 7F 61 62", Description = "length far beyond the message")]
        [TestCase("03 00 00 00 61 62", Description = "length one beyond the message")]
        public void ATextLengthTheMessageCannotHoldFails(string bytes)
        {
            var message = new BluetoothMessage(Hex(bytes));
            Assert.Throws<IndexOutOfRangeException>(() => message.ReadString());
        }

        [Test]
        public void PeeksDecodeWithoutMovingAndMatchTheReads()
        {
            BluetoothMessage written = Written(m =>
            {
                m.WriteByte(3);
                m.WriteInt(77);
                m.WriteFloat(0.5f);
                m.WriteBool(false);
                m.WriteString("ab");
            });
            var message = new BluetoothMessage(written.Data);
            Assert.AreEqual(message.PeekByte(), message.ReadByte());
            int start = message.Position;
            Assert.AreEqual(77, message.PeekInt());
            Assert.AreEqual(start, message.Position);
            Assert.AreEqual(message.PeekInt(), message.ReadInt());
            Assert.AreEqual(message.PeekFloat(), message.ReadFloat());
            Assert.AreEqual(message.PeekBool(), message.ReadBool());
            Assert.AreEqual("ab", message.PeekString());
            Assert.AreEqual(message.PeekString(), message.ReadString());
            Assert.AreEqual(written.Data.Length, message.Position);
        }

        [Test]
        public void APeekPastTheEndFailsAndLeavesThePosition()
        {
            var message = new BluetoothMessage(Hex("01 02"));
            Assert.Throws<IndexOutOfRangeException>(() => message.PeekInt());
            Assert.AreEqual(0, message.Position);
        }
    }

    [TestFixture]
    public class RemoteEventNameTests
    {
        [SetUp]
        public void Begin()
        {
            RemoteEventName.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            RemoteEventName.Clear();
        }

        [Test]
        public void CodesFollowTheFirstRegistrationOfEachName()
        {
            foreach (string name in new[] { "a", "b", "a", "c" })
                RemoteEventName.Register(name);
            Assert.AreEqual(new byte[] { 0, 1, 2 },
                            new[] { new RemoteEventName("a").Code, new RemoteEventName("b").Code, new RemoteEventName("c").Code });
            Assert.AreEqual("c", RemoteEventName.FromCode(2).Name);
            RemoteEventName converted = "b";
            Assert.AreEqual("b", converted.ToString());
        }

        [Test]
        public void AfterClearTheFirstNameGetsCodeZeroAgain()
        {
            RemoteEventName.Register("a");
            RemoteEventName.Register("b");
            RemoteEventName.Clear();
            RemoteEventName.Register("b");
            Assert.AreEqual(0, new RemoteEventName("b").Code);
            Assert.IsFalse(RemoteEventName.IsRegistered(1));
        }

        [Test]
        public void OnlyTwoHundredFiftySixNamesFitTheTravellingByte()
        {
            for (int i = 0; i < RemoteEventName.MaxNames; ++i)
                RemoteEventName.Register("event " + i);
            Assert.AreEqual(255, new RemoteEventName("event 255").Code);
            Assert.AreEqual(0, LogProbe.LogEntryCount());

            RemoteEventName.Register("one too many");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(0, LogProbe.LogEntryType(0));
            Assert.AreEqual("event 0", RemoteEventName.FromCode(0).Name, "code 0 keeps its name");
            Assert.IsNull(new RemoteEventName("one too many").Name);
        }

        [Test]
        public void UnknownNamesAndCodesAreLoggedAndHoldNoName()
        {
            RemoteEventName.Register("known");
            var byName = new RemoteEventName("missing");
            var byCode = new RemoteEventName(5);
            Assert.IsNull(byName.Name);
            Assert.IsNull(byCode.Name);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("missing", LogProbe.LogEntryMessage(0));
            StringAssert.Contains("5", LogProbe.LogEntryMessage(1));
            Assert.AreEqual(0, LogProbe.LogEntryType(0));
            Assert.Throws<System.Collections.Generic.KeyNotFoundException>(() => RemoteEventName.FromCode(5));
        }
    }
}
