// Where a track plan sends the requests for its pieces' assets: the game's
// asset request service, and whether the race settings stream the pieces.
public interface ITrackPieceRequests
{
    bool StreamingEnabled { get; }
    void RequestAssets(int number, string[] keyAndName, int requestArgument, bool flag, int index);
}
