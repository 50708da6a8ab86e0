using System.Collections.Generic;

namespace OrvexEngine.EventSystems
{
    // The enabled raycasters, in the order they were enabled.
    public static class RaycasterRegistry
    {
        private static readonly List<Raycaster> s_Raycasters;

        static RaycasterRegistry()
        {
            s_Raycasters = new List<Raycaster>();
        }

        public static void Register(Raycaster raycaster)
        {
            if (!s_Raycasters.Contains(raycaster))
                s_Raycasters.Add(raycaster);
        }

        public static void Unregister(Raycaster raycaster)
        {
            if (s_Raycasters.Contains(raycaster))
                s_Raycasters.Remove(raycaster);
        }

        public static List<Raycaster> All { get { return s_Raycasters; } }
    }
}
