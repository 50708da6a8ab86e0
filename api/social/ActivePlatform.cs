using OrvexEngine.SocialPlatforms.GameCenter;

namespace OrvexEngine.SocialPlatforms
{
    // The platform Social forwards to: the game-services platform unless a script set another.
    internal static class ActivePlatform
    {
        private static ISocialPlatform _active;

        internal static ISocialPlatform Instance
        {
            get
            {
                if (_active == null)
                    _active = new GameCenterPlatform();
                return _active;
            }
            set { _active = value; }
        }
    }
}
