using OrvexEngine;

// Sits on a rider model: the object (a stand, a prop) that the unlocked
// popup hides once the model's intro has begun.
public class ModelCompanion : MonoBehaviour
{
    public GameObject hiddenAfterIntro;
}
