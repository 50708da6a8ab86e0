using System;
using System.Collections.Generic;
using OrvexEngine;

// Which service components the manager adds, loaded from the resources at
// "Halvery/HalveryServiceSettings"; without it every service is enabled.
public class HalveryServiceSettings : ScriptableObject
{
    [Serializable]
    public class Entry
    {
        public string componentName;
        public bool enabled;
    }

    public const string ResourceFolder = "Halvery";
    public const string AssetName = "HalveryServiceSettings";

    public List<Entry> services = new List<Entry>();
}
