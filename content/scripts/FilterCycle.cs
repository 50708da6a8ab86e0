using OrvexEngine;

namespace Sample
{
    // Steps the camera through the filters it carries, one a key press: the next one in the list is switched on
    // and the one before it off; after the last, every filter goes back to how the level set it.
    public class FilterCycle : MonoBehaviour
    {
        public KeyCode key = KeyCode.F8;
        public MonoBehaviour[] filters = new MonoBehaviour[0];

        bool[] m_LevelState;
        int m_Current = -1;

        void Start()
        {
            m_LevelState = new bool[filters.Length];
            for (int i = 0; i < filters.Length; ++i)
                m_LevelState[i] = filters[i] != null && filters[i].enabled;
        }

        void Update()
        {
            if (!Input.GetKeyDown(key) || filters.Length == 0)
                return;
            if (m_Current >= 0 && filters[m_Current] != null)
            {
                // A filter that cannot run on this device turns itself off.
                if (!filters[m_Current].enabled)
                    Debug.LogWarning("showcase filter: " + filters[m_Current].GetType().Name + " switched itself off");
                filters[m_Current].enabled = false;
            }
            ++m_Current;
            if (m_Current == filters.Length)
            {
                m_Current = -1;
                for (int i = 0; i < filters.Length; ++i)
                    if (filters[i] != null)
                        filters[i].enabled = m_LevelState[i];
                Debug.Log("showcase filter: none");
                return;
            }
            MonoBehaviour next = filters[m_Current];
            if (next == null)
            {
                Debug.LogWarning("showcase filter: entry " + m_Current + " of the list holds no filter");
                return;
            }
            next.enabled = true;
            Debug.Log("showcase filter: " + next.GetType().Name);
        }
    }
}
