using System;
using System.Collections.Generic;

namespace Game.Tests
{
    // Cloud text storage that holds every request until the test answers it
    // (`answer`), so the game utility's fetch stays pending meanwhile.
    public sealed class HeldCloudTexts : ICloudTextStorage
    {
        public Action<Dictionary<string, string>> answer;

        public bool IsInitialised { get { return true; } }
        public bool IsUserOnline { get { return true; } }

        public void RequestValues(List<string> names, Action<Dictionary<string, string>> success,
                                  Action<string[], Enum> error, Action other)
        {
            answer = success;
        }
    }
}
