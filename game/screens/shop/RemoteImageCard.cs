using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// A card whose picture is downloaded from the content server by the card's
// id once it starts. A failed download keeps the picture the card had and
// logs the id. The id may also name a timed event: the card then knows the
// event's rewards that the ownable catalogue holds.
public class RemoteImageCard : BaseBehaviour
{
    public const string AddressFormat = "{0}cards/{1}.png";

    public string cardId;
    // A toolkit sprite with a texture, or one drawn by its object's renderer.
    public Component sprite;
    public readonly List<string> rewardNames = new List<string>();

    // The id is escaped, so it names one file under the cards folder.
    public string Address
    {
        get { return string.Format(CultureInfo.InvariantCulture, AddressFormat, BundleSettings.ContentBase, Uri.EscapeDataString(cardId ?? string.Empty)); }
    }

    public override void Start()
    {
        base.Start();
        // Read again on each unlock the ownable catalogue announces, so the
        // rewards follow the catalogue as it is then.
        EventBus.AddListener(OwnableCatalog.ItemUnlockedEvent, this, payload => CollectRewardNames());
        CollectRewardNames();
        StartCoroutine(DownloadImage());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // Each range of the event's table names its reward; a card of no event
    // has none (and asks the catalogue nothing that it would log).
    public void CollectRewardNames()
    {
        rewardNames.Clear();
        if (!NamesEvent(cardId))
            return;
        ValueRange[] ranges = TimedEventCatalog.Instance.GetRangeTable(cardId);
        if (ranges == null)
            return;
        foreach (ValueRange range in ranges)
        {
            if (range == null)
                continue;
            foreach (string name in TimedEventCatalog.GetAssetNames(range.Min, cardId))
                if (OwnableCatalog.Instance.TryGetEntry(name) != null && !rewardNames.Contains(name))
                    rewardNames.Add(name);
        }
    }

    static bool NamesEvent(string id)
    {
        if (string.IsNullOrEmpty(id))
            return false;
        foreach (EventWindow window in TimedEventCatalog.Instance.GetAllWindows())
            if (window.Id == id)
                return true;
        return false;
    }

    public IEnumerator DownloadImage()
    {
        string address = Address;
        Debug.Log("RemoteImageCard: downloading " + address);
        var download = new WWW(address);
        yield return download;
        if (string.IsNullOrEmpty(download.error))
            SetTexture(DownloadedTexture(download));
        else
            Debug.LogError("RemoteImageCard: no picture for card " + cardId + ": " + download.error);
    }

    // A plain PNG is read into RGBA here, which the device takes as it is;
    // the engine's decoder gives a format it would convert on upload.
    static Texture DownloadedTexture(WWW download)
    {
        Texture2D texture = HalveryPngPixels.TextureOf(download.bytes);
        return texture != null ? texture : download.texture;
    }

    public void SetTexture(Texture texture)
    {
        var textured = sprite as ITextureSprite;
        if (textured != null)
        {
            textured.SpriteTexture = texture;
            textured.Build();
            Debug.Log("RemoteImageCard: card " + cardId + " shows its picture");
            return;
        }
        if (!ShowOnRenderer(texture))
            Debug.LogError("RemoteImageCard: card " + cardId + " has no sprite to show its picture");
        else
            Debug.Log("RemoteImageCard: card " + cardId + " shows its picture");
    }

    // A sprite of one image draws its renderer's material: the picture goes
    // to the renderer's own copy, so other sprites keep theirs.
    bool ShowOnRenderer(Texture texture)
    {
        Renderer shown = sprite != null ? sprite.GetComponent<Renderer>() : null;
        if (shown == null || shown.sharedMaterial == null)
            return false;
        shown.material.mainTexture = texture;
        shown.enabled = true;
        return true;
    }
}
