// A listener of the event bus. A delegate is bound to a target and a method,
// and two delegates of one target and method compare equal, which is what the
// bus's removal relies on.
public delegate void EventListener(EventPayload payload);
