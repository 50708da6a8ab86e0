using System;
using System.Text;

namespace PlayerTests
{
    // Receives queued native messages and remembers what arrived.
    public class MessageReceiver
    {
        private static StringBuilder log = new StringBuilder();

        public void OnNativeMessage(string text)
        {
            log.Append("text:").Append(text == null ? "<null>" : text).Append(';');
        }

        public void OnAnything(object value)
        {
            log.Append(Describe(value)).Append(';');
        }

        private static string Describe(object value)
        {
            if (value == null)
                return "null";
            object[] list = value as object[];
            if (list == null)
                return value.GetType().Name + ":" + value;
            string[] parts = new string[list.Length];
            for (int i = 0; i < list.Length; ++i)
                parts[i] = Describe(list[i]);
            return "[" + string.Join(",", parts) + "]";
        }

        public static string TakeLog()
        {
            string text = log.ToString();
            log.Length = 0;
            return text;
        }
    }
}
