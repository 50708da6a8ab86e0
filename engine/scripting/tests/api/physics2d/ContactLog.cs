using System.Collections.Generic;

// A script component that keeps the 2D collision messages its game object
// receives, with their arguments.
namespace OrvexEngine.Tests
{
    public class ContactLog : MonoBehaviour
    {
        public readonly List<string> messages = new List<string>();
        public readonly List<Collision2D> collisions = new List<Collision2D>();

        void OnCollisionEnter2D(Collision2D collision) { Keep("Enter", collision); }
        void OnCollisionStay2D(Collision2D collision) { Keep("Stay", collision); }
        void OnCollisionExit2D(Collision2D collision) { Keep("Exit", collision); }

        void Keep(string message, Collision2D collision)
        {
            messages.Add(message);
            collisions.Add(collision);
        }

        public int Count(string message)
        {
            return messages.FindAll(m => m == message).Count;
        }
    }
}
