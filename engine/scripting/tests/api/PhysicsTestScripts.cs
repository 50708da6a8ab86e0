using System.Collections.Generic;
using System.Reflection;

namespace OrvexEngine.Tests
{
    // What a collision message handed to a script, read from the record's fields.
    public struct SeenCollision
    {
        public string message;
        public Vector3 relativeVelocity;
        public Rigidbody rigidbody;
        public Collider collider;
        public Vector3 firstNormal;
        public Collider firstThis;
        public Collider firstOther;
        public int contactCount;

        const BindingFlags kFields = BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public;

        static object Field(object record, string name)
        {
            return record.GetType().GetField(name, kFields).GetValue(record);
        }

        public static SeenCollision Read(string message, Collision collision)
        {
            var seen = new SeenCollision { message = message };
            seen.relativeVelocity = (Vector3)Field(collision, "m_RelativeVelocity");
            seen.rigidbody = (Rigidbody)Field(collision, "m_Rigidbody");
            seen.collider = (Collider)Field(collision, "m_Collider");
            var contacts = (ContactPoint[])Field(collision, "m_Contacts");
            seen.contactCount = contacts.Length;
            if (contacts.Length > 0)
            {
                object first = contacts[0];
                seen.firstNormal = (Vector3)Field(first, "m_Normal");
                seen.firstThis = (Collider)Field(first, "m_ThisCollider");
                seen.firstOther = (Collider)Field(first, "m_OtherCollider");
            }
            return seen;
        }
    }

    public class CollisionRecorderScript : MonoBehaviour
    {
        public readonly List<SeenCollision> seen = new List<SeenCollision>();

        void OnCollisionEnter(Collision collision)
        {
            seen.Add(SeenCollision.Read("OnCollisionEnter", collision));
        }
    }
}
