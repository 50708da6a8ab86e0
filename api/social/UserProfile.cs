namespace OrvexEngine.SocialPlatforms.Impl
{
    public class UserProfile : IUserProfile
    {
        internal const string PlaceholderName = "Uninitialized";
        internal const string PlaceholderID = "0";

        protected string m_UserName;
        protected string m_ID;
        protected bool m_IsFriend;
        protected UserState m_State;
        protected Texture m_Image;

        public UserProfile()
        {
            m_UserName = PlaceholderName;
            m_ID = PlaceholderID;
            m_IsFriend = false;
            m_State = UserState.Offline;
        }

        public UserProfile(string name, string id, bool friend, UserState state)
        {
            m_UserName = name;
            m_ID = id;
            m_IsFriend = friend;
            m_State = state;
        }

        public override string ToString()
        {
            return id + " - " + userName + " - " + isFriend + " - " + state;
        }

        internal void SetUserName(string name)
        {
            m_UserName = name;
        }

        internal void SetUserID(string id)
        {
            m_ID = id;
        }

        internal void SetIsFriend(bool value)
        {
            m_IsFriend = value;
        }

        internal void SetState(UserState state)
        {
            m_State = state;
        }

        internal void SetImage(Texture image)
        {
            m_Image = image;
        }

        public string userName
        {
            get { return m_UserName; }
        }

        public string id
        {
            get { return m_ID; }
        }

        public bool isFriend
        {
            get { return m_IsFriend; }
        }

        public UserState state
        {
            get { return m_State; }
        }

        // The player's photo, or null until one arrives.
        public Texture image
        {
            get { return m_Image; }
        }
    }
}
