// Draws one prize for a box type (0 or 1).
public interface IMysteryBoxDraws
{
    MysteryBoxPrize Draw(int boxType);
}
