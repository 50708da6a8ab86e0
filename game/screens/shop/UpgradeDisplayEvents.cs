using System;
using System.Collections;
using OrvexEngine;

// The six events the upgrade displays hear: an item selected from table 1 or
// table 0 (argument 0 its identifier), and the next-level preview switched
// off, on, cancelled, or ended by an upgrade.
public static class UpgradeDisplayEvents
{
    public const string SelectTableOne = "SelectItemTable1";
    public const string SelectTableZero = "SelectItemTable0";
    public const string PreviewOff = "UpgradePreviewOff";
    public const string PreviewOn = "UpgradePreviewOn";
    public const string PreviewCancelled = "UpgradePreviewCancelled";
    public const string UpgradeDone = "UpgradeDone";
    public const string TransitionAnimation = "refresh";

    public static void Register(object owner, Action<int, string> select, Action<bool> showNext)
    {
        EventBus.AddListener(SelectTableOne, owner, p => select(1, p.Get<string>(0)));
        EventBus.AddListener(SelectTableZero, owner, p => select(0, p.Get<string>(0)));
        EventBus.AddListener(PreviewOff, owner, p => showNext(false));
        EventBus.AddListener(PreviewOn, owner, p => showNext(true));
        EventBus.AddListener(PreviewCancelled, owner, p => showNext(false));
        EventBus.AddListener(UpgradeDone, owner, p => showNext(false));
    }

    // After the first refresh a new selection first plays the transition and waits for it.
    public static IEnumerator RefreshAfterTransition(TransitionAnimator animator, bool refreshedBefore, Action refresh)
    {
        if (animator != null && refreshedBefore)
            yield return animator.Play(TransitionAnimation);
        refresh();
    }
}
