using System;

namespace OrvexEngine
{
    // The engine's own exception, raised by native code for engine rule violations.
    [Serializable]
    public class OrvexException : SystemException
    {
        private const int Result = unchecked((int)0x80004003);

        public OrvexException() : base("An engine exception occurred.")
        {
            HResult = Result;
        }

        public OrvexException(string message) : base(message)
        {
            HResult = Result;
        }

        public OrvexException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = Result;
        }

        protected OrvexException(System.Runtime.Serialization.SerializationInfo info,
                                 System.Runtime.Serialization.StreamingContext context) : base(info, context)
        {
        }
    }
}
