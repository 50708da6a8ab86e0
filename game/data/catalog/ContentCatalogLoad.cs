using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Reading the catalogue's JSON text into groups and definitions.
public sealed partial class ContentCatalog
{
    // Root: the group list (named like a definition's group member) and the
    // definitions object, whose members list definitions by key.
    const string DefinitionsMember = "definitions";

    // Without append the groups are replaced and the definitions kept. A text
    // that is not JSON changes nothing: the map never shows a half-read chain.
    public void LoadFromText(string text, bool append)
    {
        JObject root;
        if (!TryParseRoot(text, out root))
            return;
        if (!append)
        {
            groups.Clear();
            groupOrder.Clear();
        }
        if (root == null)
            return;
        JArray groupList = root[ContentDefinitionReader.GroupMember] as JArray;
        if (groupList == null || groupList.Count == 0)
            return;
        foreach (JToken element in groupList)
            AddGroup(ReadGroup(element as JObject));
        JObject lists = root[DefinitionsMember] as JObject;
        if (lists == null)
            return;
        foreach (JProperty list in lists.Properties())
        {
            JArray elements = list.Value as JArray;
            if (elements == null)
                continue;
            foreach (JToken element in elements)
            {
                ContentDefinition definition = ContentDefinitionReader.Read(element);
                if (definition == null)
                    continue;
                definition.ListKey = list.Name;
                ContentGroup group = FindGroup(definition.GroupId);
                if (group != null)
                    group.Definitions.Add(definition);
                if (!definitions.ContainsKey(definition.Id))
                    definitionOrder.Add(definition.Id);
                definitions[definition.Id] = definition;
            }
        }
    }

    // False (logged) when the text is not JSON. An empty text or one that is
    // not an object gives a null root: nothing to load.
    static bool TryParseRoot(string text, out JObject root)
    {
        root = null;
        if (string.IsNullOrEmpty(text))
            return true;
        try
        {
            // Dates stay texts: the loader parses them in its own format.
            using (var reader = new JsonTextReader(new System.IO.StringReader(text)) { DateParseHandling = DateParseHandling.None })
            {
                root = JToken.ReadFrom(reader) as JObject;
                if (reader.Read())
                    throw new JsonReaderException("additional text after the content");
            }
            return true;
        }
        catch (JsonException e)
        {
            Debug.LogError("ContentCatalog: the content text is not valid JSON, nothing was changed: " + e.Message);
            return false;
        }
    }

    static ContentGroup ReadGroup(JObject element)
    {
        var group = new ContentGroup();
        if (element == null)
            return group;
        group.Id = ContentDefinitionReader.Text(element, "id");
        group.Tag = ContentDefinitionReader.Text(element, "tag");
        group.NextGroupId = ContentDefinitionReader.Text(element, "next");
        group.Extra = ContentDefinitionReader.Text(element, "extra");
        return group;
    }

    void AddGroup(ContentGroup group)
    {
        if (!groups.ContainsKey(group.Id))
            groupOrder.Add(group.Id);
        groups[group.Id] = group;
    }
}
