using System.Collections.Generic;
using OrvexEngine;

// One marker per racer slot for opponents close behind the player, growing
// as they come nearer; refreshed four times a second while the race runs.
// A marker shows the opponent's character: the sprite its definition's icon
// names in the marker's collection.
public class AIProximityBar : BaseBehaviour
{
    public sealed class RacerPosition
    {
        public GameObject racer;
        public float sqrDistance;
        public int markerIndex;
    }

    public ToolkitSprite[] markers = new ToolkitSprite[0];
    public float updateInterval = 0.25f;
    public float range = 100f;
    public float farScale = 1f;
    public float nearScale = 2f;
    public float rangeSquared;
    public float refreshTimer;

    static System.Comparison<RacerPosition> farthestFirst;
    // The sprite names already reported missing, once each.
    readonly HashSet<string> missingSprites = new HashSet<string>();

    public override void Awake()
    {
        HideMarkers();
        rangeSquared = range * range;
        refreshTimer = 0f;
    }

    public void Update()
    {
        refreshTimer -= Time.deltaTime;
        if (refreshTimer > 0f)
            return;
        AssetSetLoader loader = AssetSetLoader.Instance;
        if (SingletonBehaviour<RaceSession>.Exists && loader != null && loader.isRacing && RaceSession.PlayerObject != null)
            Refresh();
        else
            HideMarkers();
        refreshTimer = updateInterval;
    }

    public void Refresh()
    {
        Transform player = RaceSession.PlayerObject.transform;
        Vector3 origin = Flat(player.position);
        Vector3 forward = Flat(player.forward);
        var behind = new List<RacerPosition>();
        SelectionController lineup = SelectionController.Instance;
        RacerSlot[] slots = lineup != null ? lineup.Slots : new RacerSlot[0];
        int used = Mathf.Min(SelectionController.activeCount, slots.Length);
        for (int i = 0; i < used; ++i)
        {
            GameObject racer = slots[i].racer;
            if (racer == null || !racer.activeSelf)
                continue;
            Vector3 d = Flat(racer.transform.position) - origin;
            float s = d.sqrMagnitude;
            if (s > rangeSquared || Vector3.Dot(forward, d) >= 0f)
                continue;
            RacerController controller = racer.GetComponent<RacerController>();
            RacerLoadout loadout = controller != null ? controller.stats : null;
            behind.Add(new RacerPosition
            {
                racer = racer,
                sqrDistance = s,
                markerIndex = loadout != null ? loadout.markerIndex : 0,
            });
        }
        if (farthestFirst == null)
            farthestFirst = (a, b) => b.sqrDistance.CompareTo(a.sqrDistance);
        behind.Sort(farthestFirst);
        for (int i = 0; i < markers.Length; ++i)
        {
            bool shown = false;
            foreach (RacerPosition position in behind)
            {
                if (position.markerIndex != i)
                    continue;
                PlaceMarker(markers[i], position);
                shown = true;
            }
            if (markers[i] != null)
                markers[i].gameObject.SetActive(shown);
        }
    }

    public void PlaceMarker(ToolkitSprite marker, RacerPosition position)
    {
        if (marker == null)
            return;
        ShowCharacter(marker, position.racer);
        float distance = Mathf.Sqrt(position.sqrDistance);
        float scale = farScale + (nearScale - farScale) * (1f - distance / range);
        marker.transform.localScale = new Vector3(scale, scale, 1f);
    }

    void ShowCharacter(ToolkitSprite marker, GameObject racer)
    {
        RacerCharacter character = racer != null ? racer.GetComponent<RacerCharacter>() : null;
        if (character == null)
            return;
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, character.characterId);
        string sprite = definition != null ? definition.iconName : null;
        if (string.IsNullOrEmpty(sprite))
            return;
        int id = marker.collection != null ? marker.collection.GetSpriteId(sprite) : ToolkitSprite.NoSprite;
        if (id == ToolkitSprite.NoSprite)
        {
            // The marker keeps what it showed rather than going blank.
            if (missingSprites.Add(sprite))
                Debug.LogError("AIProximityBar: " + marker.name + " has no sprite " + sprite + " for " + character.characterId);
            return;
        }
        if (marker.spriteId != id)
            marker.SetSprite(id);
    }

    void HideMarkers()
    {
        foreach (ToolkitSprite marker in markers)
            if (marker != null)
                marker.gameObject.SetActive(false);
    }

    static Vector3 Flat(Vector3 v)
    {
        return new Vector3(v.x, 0f, v.z);
    }
}
