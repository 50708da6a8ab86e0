using System;
using System.Collections.Generic;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Groups toggles into a radio group: one on turns the others off.
    public class ToggleSet : UIComponent
    {
        private static readonly Predicate<Toggle> s_IsOn = t => t.isOn;
        private static readonly Func<Toggle, bool> s_IsOnFilter = t => t.isOn;

        [SerializeField] private bool m_AllowAllOff;
        private readonly List<Toggle> m_Members = new List<Toggle>();

        public bool allowAllOff { get { return m_AllowAllOff; } set { m_AllowAllOff = value; } }
        public List<Toggle> members { get { return m_Members; } }

        private void RequireMember(Toggle toggle)
        {
            if (toggle == null || !m_Members.Contains(toggle))
                throw new ArgumentException(string.Format("Toggle {0} is not a member of the toggle set {1}.",
                    toggle == null ? "null" : toggle.name, this));
        }

        public void MemberTurnedOn(Toggle toggle)
        {
            RequireMember(toggle);
            for (int i = 0; i < m_Members.Count; i++)
            {
                if (m_Members[i] == toggle)
                    continue;
                m_Members[i].isOn = false;
            }
        }

        public void AddMember(Toggle toggle)
        {
            if (!m_Members.Contains(toggle))
                m_Members.Add(toggle);
        }

        public void RemoveMember(Toggle toggle)
        {
            if (m_Members.Contains(toggle))
                m_Members.Remove(toggle);
        }

        public bool AnyOn()
        {
            Toggle first = m_Members.Find(s_IsOn);
            return first != null;
        }

        public IEnumerable<Toggle> OnMembers()
        {
            return System.Linq.Enumerable.Where(m_Members, s_IsOnFilter);
        }

        public void TurnAllOff()
        {
            bool saved = m_AllowAllOff;
            m_AllowAllOff = true;
            for (int i = 0; i < m_Members.Count; i++)
                m_Members[i].isOn = false;
            m_AllowAllOff = saved;
        }
    }
}
