using System;

namespace OrvexEngine
{
    // An attribute that carries one rule text.
    public class RuleAttribute : Attribute
    {
        string m_Rule;

        public RuleAttribute(RuleKind kind)
        {
            m_Rule = kind.ToString();
        }

        public RuleAttribute(string rule)
        {
            m_Rule = rule;
        }

        public override string ToString()
        {
            return m_Rule;
        }
    }
}
