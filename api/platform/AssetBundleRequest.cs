using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The background load of one object of an asset bundle; native code fills
    // the fields, in this order, after the operation pointer.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleRequest : AsyncOperation
    {
        internal AssetBundle m_AssetBundle;
        internal string m_Path;
        internal Type m_Type;

        // Loads the object at once when the background load has not finished.
        public Object asset
        {
            get { return m_AssetBundle.Load(m_Path, m_Type); }
        }
    }
}
