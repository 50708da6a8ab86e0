// The cloud the game's client was configured for.
public interface ICloudServer
{
    string ServerUrl { get; }
}
