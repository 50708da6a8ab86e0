using OrvexEngine;

namespace Sample
{
    // The result a panel's close is handed, as the popup manager reads it.
    public static class SamplePanel
    {
        public static EventPayload Result(string result)
        {
            return new EventPayload(new object[] { result });
        }
    }
}
