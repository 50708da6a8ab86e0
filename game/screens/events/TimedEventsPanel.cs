using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The timed events of the catalogue: the running ones as cards, the ended
// ones the player joined settled with the backend first; joining one starts
// its race.
public class TimedEventsPanel : MenuScreen
{
    // [int counter, int value]
    public const string JoinedEvent = "TimedEventJoined";
    // [EventWindow entry, ContentDefinition definition]
    public const string EnteredEvent = "TimedEventEntered";
    public const string StartingEvent = "TimedEventStarting";
    public const string SelectionChangedEvent = ItemChoicePopup.SelectionChangedEvent;
    public const string RaceLoadEvent = "TimedEventRaceLoad";
    public const string NoBalanceText = "You need coins to join an event.";
    public const string NotSignedInKey = "timed_event_not_signed_in";
    public const string JoinedCounterKey = "timed_events_joined_count";
    public const float IdleDelay = 0.2f;

    public TimeSpan elapsed;
    public int pendingResults;
    public bool resultsDone;
    public GameObject loadingObject;
    public GameObject listObject;
    public GameObject cardTemplate;
    public readonly List<TimedEventCard> cards = new List<TimedEventCard>();

    static ITimedEventServices Services
    {
        get { return TimedEventServices.Current; }
    }

    // Each showing lists the events as they are now.
    public override void Show()
    {
        base.Show();
        Refresh();
    }

    public void Refresh()
    {
        StartCoroutine(RefreshEvents(TimedEventCard.UniversalNow()));
    }

    public void Join(EventWindow entry)
    {
        StartCoroutine(JoinEvent(entry));
    }

    public IEnumerator RefreshEvents(DateTime reference)
    {
        elapsed = TimedEventCard.UniversalNow() - reference;
        var active = new List<EventWindow>();
        var settled = new List<EventWindow>();
        List<string> joined = EventRewardRow.ReadList(EventRewardRow.EnteredListKey);
        List<string> finished = EventRewardRow.ReadList(EventRewardRow.CollectedListKey);
        foreach (EventWindow entry in TimedEventCatalog.Instance.GetAllWindows())
        {
            if (entry.Start > reference)
                continue;
            if (entry.End > reference)
                active.Add(entry);
            else if (joined.Contains(entry.Id) && !finished.Contains(entry.Id))
                settled.Add(entry);
        }
        if (settled.Count > 0)
        {
            pendingResults = settled.Count;
            resultsDone = false;
            foreach (EventWindow entry in settled)
                BackendTimedEvents.Current.RequestEventResults(entry.Id, scores => OnResult(), OnResult);
            while (!resultsDone)
                yield return new WaitForEndOfFrame();
        }
        if (loadingObject != null)
            loadingObject.SetActive(false);
        if (listObject != null)
            listObject.SetActive(true);
        BuildCards(active, elapsed);
    }

    // Each answer counts, whether it brought results or failed.
    void OnResult()
    {
        if (--pendingResults <= 0)
            resultsDone = true;
    }

    public void BuildCards(List<EventWindow> active, TimeSpan sinceReference)
    {
        foreach (TimedEventCard old in cards)
        {
            if (old != null)
                Destroy(old.gameObject);
        }
        cards.Clear();
        if (cardTemplate == null)
            return;
        foreach (EventWindow entry in active)
        {
            var made = (GameObject)Instantiate(cardTemplate);
            // Where the template stands in the panel, so at the panel's depth
            // and behind the popups stacked over it.
            made.transform.position = cardTemplate.transform.position;
            // Numbered in the catalogue's order, which a layout by name keeps.
            made.name = SectionNames.StripCopySuffix(made.name) + " " + cards.Count.ToString("D2");
            if (listObject != null)
                made.transform.parent = listObject.transform;
            made.SetActive(true);
            TimedEventCard card = made.GetComponent<TimedEventCard>() ?? made.AddComponent<TimedEventCard>();
            card.Setup(entry, OnCardExpired, OnCardJoined);
            cards.Add(card);
        }
    }

    void OnCardExpired(TimedEventCard card)
    {
        Refresh();
    }

    void OnCardJoined(TimedEventCard card)
    {
        Debug.Log("TimedEventsPanel: join of " + card.entry.Id + " pressed");
        Join(card.entry);
    }

    public IEnumerator JoinEvent(EventWindow entry)
    {
        if (CurrencyWallet.Instance.First <= 0)
        {
            ScreenPopups.Open(ScreenPopups.Message(NoBalanceText));
            yield break;
        }
        if (Services == null || string.IsNullOrEmpty(Services.BackendUserKey))
        {
            ScreenPopups.Open(ScreenPopups.Message(ScreenPopups.Localized(NotSignedInKey)));
            yield break;
        }
        ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition(entry.Id);
        if (definition == null)
        {
            Debug.LogError("TimedEventsPanel: no definition for event " + entry.Id);
            yield break;
        }
        if (!string.IsNullOrEmpty(definition.TextF))
        {
            PopupDescriptor confirm = ScreenPopups.Confirm(string.Empty, definition.TextF);
            yield return ScreenPopups.Open(confirm);
            if (confirm.result != 1)
                yield break;
        }
        int joinedCount = PersistentDataSerialization.GetInt(JoinedCounterKey) + 1;
        PersistentDataSerialization.SetInt(JoinedCounterKey, joinedCount);
        EventBus.Broadcast(JoinedEvent, joinedCount, definition.IntegerC);
        EventBus.Broadcast(EnteredEvent, entry, definition);
        AddJoined(entry.Id);
        SaveManager.Save();
        SharedRoutineHost.Get().StartCoroutine(StartEvent(entry, definition));
    }

    static void AddJoined(string id)
    {
        List<string> joined = EventRewardRow.ReadList(EventRewardRow.EnteredListKey);
        if (joined.Contains(id))
            return;
        joined.Add(id);
        PersistentDataSerialization.SetString(EventRewardRow.EnteredListKey, JsonConvert.SerializeObject(joined));
    }

    public IEnumerator StartEvent(EventWindow entry, ContentDefinition definition)
    {
        ITimedEventServices race = Services;
        IEnumerator fade = race.FadeOut();
        if (fade != null)
            yield return SharedRoutineHost.Get().StartCoroutine(fade);
        race.PrepareEventRace(entry, definition);
        SaveManager.Save();
        yield return new WaitForEndOfFrame();
        EventBus.Broadcast(StartingEvent);
        EventBus.Broadcast(SelectionChangedEvent);
        yield return SharedRoutineHost.Get().StartCoroutine(WaitUntilIdle(race));
        race.StartEventRace(entry, definition);
        EventBus.Broadcast(RaceLoadEvent);
    }

    static IEnumerator WaitUntilIdle(ITimedEventServices race)
    {
        yield return new WaitForSeconds(IdleDelay);
        while (race.Held)
            yield return new WaitForEndOfFrame();
    }
}
