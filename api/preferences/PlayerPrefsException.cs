using System;

namespace OrvexEngine
{
    // A preference could not be written to storage.
    public class PlayerPrefsException : Exception
    {
        public PlayerPrefsException(string error) : base(error)
        {
        }
    }
}
