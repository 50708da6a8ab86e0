using OrvexEngine;
using Random = OrvexEngine.Random;

// Uses the racer's ability whenever it is ready, whatever the player's side.
public sealed class OpponentAbilityUser : OpponentActionUser
{
    public ClassAbility ability;

    public override void Init()
    {
        base.Init();
        ability = GetComponent<ClassAbility>();
        if (ability != null)
            ability.opponentOwned = true;
        lastUseTime = Time.time + Random.Range(0f, driver != null ? driver.UseCooldown : 0f);
    }

    public override void Tick()
    {
        if (Held())
            return;
        PlayerAhead();
        if (CanUse())
            Use();
    }

    public override bool CanUse()
    {
        return ability != null && ability.IsReady() && driver != null && driver.HasAbilityUses() && CooldownPassed();
    }

    public override void Use()
    {
        driver.ConsumeAbilityUse();
        lastUseTime = Time.time;
        Debug.Log("OpponentAbilityUser: " + name + " uses its ability, " + driver.abilityUses + " left");
        EventBus.Broadcast(RacerEvents.UseAbility, CachedGameObject);
    }
}
