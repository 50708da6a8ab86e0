using System;

namespace OrvexEngine.SocialPlatforms.Impl
{
    public class LocalUser : UserProfile, ILocalUser
    {
        private IUserProfile[] m_Friends;
        private bool m_Authenticated;
        private bool m_Underage;

        public LocalUser()
        {
            m_Friends = new UserProfile[0];
            m_Authenticated = false;
            m_Underage = false;
        }

        public void Authenticate(Action<bool> callback)
        {
            ActivePlatform.Instance.Authenticate(this, callback);
        }

        public void LoadFriends(Action<bool> callback)
        {
            ActivePlatform.Instance.LoadFriends(this, callback);
        }

        internal void SetFriends(IUserProfile[] friends)
        {
            m_Friends = friends;
        }

        internal void SetAuthenticated(bool value)
        {
            m_Authenticated = value;
        }

        internal void SetUnderage(bool value)
        {
            m_Underage = value;
        }

        public IUserProfile[] friends
        {
            get { return m_Friends; }
        }

        public bool authenticated
        {
            get { return m_Authenticated; }
        }

        public bool underage
        {
            get { return m_Underage; }
        }
    }
}
