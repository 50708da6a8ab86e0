using System.Collections;
using System.Collections.Generic;

// The popup presenter that shows the cloud conflict choice; Show ends when
// the player has chosen (the choice is in data.choice).
public interface IConflictPopup
{
    bool Exists { get; }
    IEnumerator Show(ConflictChoiceData data);
}
