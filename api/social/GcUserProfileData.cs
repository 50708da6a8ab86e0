using System.Runtime.InteropServices;
using OrvexEngine.SocialPlatforms.Impl;

namespace OrvexEngine.SocialPlatforms.GameCenter
{
    // A player profile as native code fills it.
    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string userName;
        public string userID;
        public int isFriend;

        public UserProfile ToUserProfile()
        {
            return new UserProfile(userName, userID, isFriend == 1, UserState.Offline);
        }

        // Stores the converted profile at number in array; an index outside it is logged.
        public void AddToArray(ref UserProfile[] array, int number)
        {
            if (array.Length > number && number >= 0)
                array[number] = ToUserProfile();
            else
                Debug.Log("Index number " + number + " higher than array size " + array.Length);
        }
    }
}
