public delegate void PersistentDataConflictDelegate(string json);
