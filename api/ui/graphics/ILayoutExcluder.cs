using System;
using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public interface ILayoutExcluder
    {
        bool excludeFromLayout { get; }
    }
}
