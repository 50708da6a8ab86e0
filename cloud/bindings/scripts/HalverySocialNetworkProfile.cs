using System.Collections.Generic;

// One player's identity on one social network, as the native side writes
// it: {"socialNetwork", "uid", "avatarUrl", "name"}.
public class HalverySocialNetworkProfile
{
    public enum SocialNetwork
    {
        None = 0,
        Facebook = 1,
        SinaWeibo = 2,
        GameCenter = 3,
        KakaoTalk = 4,
    }

    public string uid { get; set; }
    public string name { get; set; }
    public string avatarUrl { get; set; }
    public string extraText { get; set; }
    public SocialNetwork socialNetwork { get; set; }

    public HalverySocialNetworkProfile()
    {
        uid = "";
        name = "";
        avatarUrl = "";
        extraText = "";
        socialNetwork = SocialNetwork.None;
    }

    public static HalverySocialNetworkProfile FromDictionary(Dictionary<string, object> json)
    {
        var profile = new HalverySocialNetworkProfile();
        foreach (KeyValuePair<string, object> member in json)
        {
            switch (member.Key)
            {
                case "avatarUrl": profile.avatarUrl = member.Value as string; break;
                case "name": profile.name = member.Value as string; break;
                case "uid": profile.uid = member.Value as string; break;
                case "socialNetwork":
                    if (member.Value is long)
                        profile.socialNetwork = (SocialNetwork)(long)member.Value;
                    break;
            }
        }
        return profile;
    }

    public static HalverySocialNetworkProfile FromJson(string json)
    {
        var parsed = HalveryJson.Parse(json) as Dictionary<string, object>;
        return parsed != null ? FromDictionary(parsed) : new HalverySocialNetworkProfile();
    }

    public static List<HalverySocialNetworkProfile> ListFromJson(string json)
    {
        var result = new List<HalverySocialNetworkProfile>();
        var parsed = HalveryJson.Parse(json) as List<object>;
        if (parsed == null)
            return result;
        foreach (object element in parsed)
        {
            var member = element as Dictionary<string, object>;
            result.Add(member != null ? FromDictionary(member) : new HalverySocialNetworkProfile());
        }
        return result;
    }
}
