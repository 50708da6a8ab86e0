using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using Newtonsoft.Json;

// The JSON serializer learns a record type the first time it writes one
// (its members, their accessors and their code): a few milliseconds, which
// otherwise fall in the race frame of the first save whose collections are
// no longer empty. Right after loading, one sample of each of the save's
// collections, holding one element, is written and thrown away, so every
// save finds its types learnt. Nothing is stored.
public static class SaveSerializerWarmUp
{
    static bool done;

    public static void Run()
    {
        if (done)
            return;
        done = true;
        WriteSamples();
    }

    // The types of the samples written, once per process by Run.
    public static List<Type> WriteSamples()
    {
        var written = new List<Type>();
        foreach (FieldInfo field in typeof(PlayerSaveData).GetFields(BindingFlags.Public | BindingFlags.Instance))
        {
            if (!field.FieldType.IsArray && !field.FieldType.IsGenericType)
                continue;
            object sample = Sample(field.FieldType, 0);
            if (sample == null)
                continue;
            try
            {
                JsonConvert.SerializeObject(sample);
                written.Add(sample.GetType());
            }
            catch (Exception)
            {
                // Not learnt now: the save that writes it learns it, as without the samples.
            }
        }
        return written;
    }

    // A collection with one element, or an element; null for a type left to
    // the save: only collections, strings, plain values and the game's own
    // records (a parameterless constructor and no static one) are made here.
    static object Sample(Type type, int depth)
    {
        if (type == typeof(string))
            return string.Empty;
        if (type.IsPrimitive || type.IsEnum)
            return Activator.CreateInstance(type);
        if (depth > 2)
            return null;
        if (type.IsArray)
            return ArraySample(type, depth);
        if (!type.IsGenericType)
            return IsPlainRecord(type) ? Activator.CreateInstance(type) : null;
        Type definition = type.GetGenericTypeDefinition();
        Type[] arguments = type.GetGenericArguments();
        if (definition == typeof(Dictionary<,>))
        {
            object key = Sample(arguments[0], depth + 1);
            object value = Sample(arguments[1], depth + 1);
            if (key == null || value == null)
                return null;
            var dictionary = (IDictionary)Activator.CreateInstance(type);
            dictionary[key] = value;
            return dictionary;
        }
        if (definition == typeof(List<>) || definition == typeof(HashSet<>))
        {
            object element = Sample(arguments[0], depth + 1);
            if (element == null)
                return null;
            object collection = Activator.CreateInstance(type);
            type.GetMethod("Add", arguments).Invoke(collection, new[] { element });
            return collection;
        }
        return null;
    }

    static object ArraySample(Type type, int depth)
    {
        if (type.GetArrayRank() != 1)
            return null;
        object element = Sample(type.GetElementType(), depth + 1);
        if (element == null)
            return null;
        Array array = Array.CreateInstance(type.GetElementType(), 1);
        array.SetValue(element, 0);
        return array;
    }

    static bool IsPlainRecord(Type type)
    {
        return type.IsClass && !type.IsAbstract && type.Assembly == typeof(PlayerSaveData).Assembly &&
               type.TypeInitializer == null && type.GetConstructor(Type.EmptyTypes) != null &&
               !typeof(OrvexEngine.Object).IsAssignableFrom(type);
    }
}
