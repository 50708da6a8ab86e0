using OrvexEngine;
using Random = OrvexEngine.Random;

// Finds the racer's two action users and ticks them every frame.
public sealed class OpponentActionSet : BaseBehaviour
{
    public static readonly int UserCount;

    public OpponentActionUser[] users;

    static OpponentActionSet()
    {
        UserCount = 2;
    }

    public override void Start()
    {
        users = new OpponentActionUser[UserCount];
        users[0] = GetComponent<OpponentChargeReleaser>();
        users[1] = GetComponent<OpponentAbilityUser>();
    }

    public void Update()
    {
        if (users == null || OpponentServices.IsHalted || Tutorial.IsTutorialFloatZero())
            return;
        for (int i = 0; i < UserCount; ++i)
        {
            OpponentActionUser user = users[i];
            if (user != null && !user.IsDestroyed)
                user.Tick();
        }
    }
}
