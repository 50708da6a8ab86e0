using System;

// Which social networks the client may use.
[Serializable]
public class HalverySocialNetworkSettings
{
    public bool gameCenter;
    public bool facebook;
    public bool sinaWeibo;
    public bool kakaoTalk;
}
