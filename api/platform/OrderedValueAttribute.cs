using System;

namespace OrvexEngine
{
    // A value with an order among its siblings; nothing in the player reads it.
    public class OrderedValueAttribute : Attribute
    {
        private object m_Value;
        private int m_Order;

        public OrderedValueAttribute(object value)
        {
            m_Value = value;
        }

        public OrderedValueAttribute(object value, int order)
        {
            m_Value = value;
            m_Order = order;
        }
    }
}
