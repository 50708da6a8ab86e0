using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Shared stencil-testing variants of materials, reference counted.
    public static class StencilMaterialCache
    {
        internal const string kStencilProperty = "_Stencil";
        internal const string kStencilCompProperty = "_StencilComp";
        private const int kCompareEqual = 3;

        private class Entry
        {
            public Material baseMaterial;
            public Material variantMaterial;
            public int useCount;
            public int stencilId;
        }

        private static readonly List<Entry> s_Entries = new List<Entry>();

        public static Material Acquire(Material baseMaterial, int stencilId)
        {
            if (stencilId <= 0 || baseMaterial == null)
                return null;
            if (!baseMaterial.HasProperty(kStencilProperty))
            {
                Debug.LogWarning("Material " + baseMaterial.name + " has no stencil property; it cannot be masked", baseMaterial);
                return null;
            }
            for (int i = 0; i < s_Entries.Count; ++i)
            {
                Entry e = s_Entries[i];
                if (e.baseMaterial == baseMaterial && e.stencilId == stencilId)
                {
                    ++e.useCount;
                    return e.variantMaterial;
                }
            }
            var entry = new Entry
            {
                useCount = 1,
                baseMaterial = baseMaterial,
                variantMaterial = new Material(baseMaterial),
                stencilId = stencilId,
            };
            entry.variantMaterial.name = "Stencil Id:" + stencilId + ", " + baseMaterial.name + " (masked)";
            entry.variantMaterial.hideFlags = (HideFlags)13;
            if (baseMaterial.HasProperty(kStencilCompProperty))
                entry.variantMaterial.SetInt(kStencilCompProperty, kCompareEqual);
            entry.variantMaterial.SetInt(kStencilProperty, stencilId);
            s_Entries.Add(entry);
            return entry.variantMaterial;
        }

        public static void Release(Material variant)
        {
            if (variant == null)
                return;
            for (int i = 0; i < s_Entries.Count; ++i)
            {
                Entry e = s_Entries[i];
                if (e.variantMaterial != variant)
                    continue;
                if (--e.useCount == 0)
                {
                    UIObjectUtil.DestroySafely(e.variantMaterial);
                    e.baseMaterial = null;
                    s_Entries.RemoveAt(i);
                }
                return;
            }
        }

        // Live acquisitions of a variant; 0 when the cache does not hold it.
        internal static int UseCountOf(Material variant)
        {
            foreach (Entry e in s_Entries)
                if (e.variantMaterial == variant)
                    return e.useCount;
            return 0;
        }
    }
}
