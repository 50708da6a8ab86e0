namespace OrvexEngine.SocialPlatforms.Impl
{
    public class AchievementDescription : IAchievementDescription
    {
        private string m_Title;
        private string m_AchievedDescription;
        private string m_UnachievedDescription;
        private bool m_Hidden;
        private int m_Points;
        private Texture m_Image;

        public AchievementDescription(string id, string title, string achievedDescription, string unachievedDescription,
                                      bool hidden, int points)
        {
            this.id = id;
            m_Title = title;
            m_AchievedDescription = achievedDescription;
            m_UnachievedDescription = unachievedDescription;
            m_Hidden = hidden;
            m_Points = points;
        }

        public override string ToString()
        {
            return id + " - " + title + " - " + achievedDescription + " - " + unachievedDescription + " - " + points +
                   " - " + hidden;
        }

        public string id { get; set; }

        public string title
        {
            get { return m_Title; }
        }

        public string achievedDescription
        {
            get { return m_AchievedDescription; }
        }

        public string unachievedDescription
        {
            get { return m_UnachievedDescription; }
        }

        public bool hidden
        {
            get { return m_Hidden; }
        }

        public int points
        {
            get { return m_Points; }
        }

        // The achievement's image, or null until one arrives.
        public Texture image
        {
            get { return m_Image; }
        }

        internal void SetImage(Texture image)
        {
            m_Image = image;
        }
    }
}
