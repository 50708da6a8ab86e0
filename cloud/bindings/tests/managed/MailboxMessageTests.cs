using System.Collections.Generic;
using NUnit.Framework;

namespace HalveryCloud.Tests
{
    // The mailbox record's dictionary and JSON forms.
    [TestFixture]
    public class MailboxMessageTests
    {
        [Test]
        public void AnEmptyRecordHoldsOnlyItsTimestamp()
        {
            Dictionary<string, object> members = new MailboxMessage().ToDictionary();
            Assert.AreEqual(1, members.Count);
            Assert.AreEqual(0.0, members["timestamp"]);
            Assert.IsInstanceOf<double>(members["timestamp"]);
        }

        [Test]
        public void AJsonRoundTripKeepsTheSixTextsButNotTheExtras()
        {
            var message = new MailboxMessage
            {
                type = "gift", messageId = "m1", senderId = "s1", creatorId = "c1", content = "hello \"you\"",
                cursor = "7", timestamp = 1700000000123,
                metadata = new Dictionary<string, string> { { "mood", "good" } },
            };
            string json = message.ToJson();
            StringAssert.Contains("\"mood\"", json);
            MailboxMessage back = MailboxMessage.FromJson(json);
            Assert.AreEqual(new[] { "gift", "m1", "s1", "c1", "hello \"you\"", "7" },
                            new[] { back.type, back.messageId, back.senderId, back.creatorId, back.content, back.cursor });
            // A timestamp past 32 bits comes back whole.
            Assert.AreEqual(1700000000123, back.timestamp);
            Assert.IsNull(back.metadata);
        }

        [Test]
        public void ANonTextValueLeavesItsFieldNone()
        {
            var members = new Dictionary<string, object> { { "content", 12L }, { "senderId", "s" }, { "timestamp", 9L } };
            MailboxMessage message = MailboxMessage.FromDictionary(members);
            Assert.IsNull(message.content);
            Assert.AreEqual("s", message.senderId);
            Assert.AreEqual(9, message.timestamp);
            Assert.IsNull(MailboxMessage.FromJson("[1,2]").content);
            Assert.AreEqual(0, MailboxMessage.FromDictionary(null).timestamp);
        }

        [Test]
        public void AThirtyTwoBitStampIsTakenSignExtended()
        {
            foreach (int stamp in new[] { -5, int.MinValue, int.MaxValue, 0 })
            {
                var members = new Dictionary<string, object> { { "timestamp", stamp } };
                Assert.AreEqual((long)stamp, MailboxMessage.FromDictionary(members).timestamp, "stamp " + stamp);
            }
        }

        [Test]
        public void TheReadOnlyViewsGiveTheirTexts()
        {
            var message = new MailboxMessage
            {
                type = "gift", messageId = "m1", senderId = "s1", creatorId = "c1", content = "coins", cursor = "k"
            };
            Assert.AreEqual(new[] { "gift", "coins", "m1", "s1", "c1" },
                            new[] { message.Type, message.Content, message.MessageId, message.SenderId, message.CreatorId });
        }
    }
}
