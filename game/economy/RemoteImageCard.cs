using System;
using System.Collections;
using System.Globalization;
using OrvexEngine;

// A card whose picture is downloaded from the content server by the card's
// id once it starts. A failed download keeps the picture the card had and
// logs the id.
public class RemoteImageCard : BaseBehaviour
{
    public const string AddressFormat = "{0}cards/{1}.png";

    public string cardId;
    // A toolkit sprite with a texture.
    public Component sprite;

    // The id is escaped, so it names one file under the cards folder.
    public string Address
    {
        get { return string.Format(CultureInfo.InvariantCulture, AddressFormat, BundleSettings.ContentBase, Uri.EscapeDataString(cardId ?? string.Empty)); }
    }

    public override void Start()
    {
        base.Start();
        StartCoroutine(DownloadImage());
    }

    public IEnumerator DownloadImage()
    {
        string address = Address;
        Debug.Log("RemoteImageCard: downloading " + address);
        var download = new WWW(address);
        yield return download;
        if (string.IsNullOrEmpty(download.error))
            SetTexture(download.texture);
        else
            Debug.LogError("RemoteImageCard: no picture for card " + cardId + ": " + download.error);
    }

    public void SetTexture(Texture texture)
    {
        var textured = sprite as ITextureSprite;
        if (textured == null)
            return;
        textured.SpriteTexture = texture;
        textured.Build();
    }
}
