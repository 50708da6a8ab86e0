using System;

// The application's client credentials.
[Serializable]
public class HalveryAppCredentials
{
    public string clientId;
    public string clientSecret;

    public HalveryAppCredentials()
    {
        clientId = "HALVERY_CLIENT_ID";
        clientSecret = "HALVERY_CLIENT_SECRET";
    }
}
