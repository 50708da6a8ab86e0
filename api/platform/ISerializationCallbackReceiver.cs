namespace OrvexEngine
{
    // Serialization callbacks of a script object, called by native code.
    public interface ISerializationCallbackReceiver
    {
        void OnBeforeSerialize();
        void OnAfterDeserialize();
    }
}
