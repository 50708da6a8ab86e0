// The running tutorial as taking the cloud's copy of the progress sees it:
// once the save is reloaded from that copy, the tutorial takes its stage
// from it again.
public interface ITutorialStage
{
    void TakeStageFromSave();
}
