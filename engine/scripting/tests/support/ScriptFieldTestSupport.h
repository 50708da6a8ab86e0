/*
 * Lets a test set a script object's fields by name, run a transfer over them and compare the bytes
 * with a stream assembled by hand. Plain fields are copied as raw memory at the address
 * FieldAddress gives, while references to objects go through their own pair of functions.
 * ExpectedBytes gathers everything in one vector and returns itself from each append, so a layout
 * reads as a chain of calls ending in Get.
 */
#pragma once

// Script instances of the test classes, their fields, and the four
// transfers run over them into and out of byte vectors.

#include "engine/scripting/ScriptingTypes.h"
#include "engine/transfer/TypeTree.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
class GenerateIDFunctor;

namespace scripting_test
{
// A new instance of the test class with its constructor run.
ScriptingObjectPtr NewTestInstance(const char* className);
void CallInstance(ScriptingObjectPtr instance, const char* method, void** arguments, int count);
char* FieldAddress(ScriptingObjectPtr instance, const char* name);

// T must be trivially copyable and as wide as the script field: sizeof(T) bytes are copied and
// nothing compares T with the field's declared type.
template <class T>
T GetField(ScriptingObjectPtr instance, const char* name)
{
    T value{};
    std::memcpy(&value, FieldAddress(instance, name), sizeof(T));
    return value;
}
template <class T>
void SetField(ScriptingObjectPtr instance, const char* name, const T& value)
{
    std::memcpy(FieldAddress(instance, name), &value, sizeof(T));
}
ScriptingObjectPtr GetObjectField(ScriptingObjectPtr instance, const char* name);
void SetObjectField(ScriptingObjectPtr instance, const char* name, ScriptingObjectPtr value);

std::vector<std::uint8_t> WriteScriptFields(ScriptingObjectPtr instance);
void ReadScriptFields(ScriptingObjectPtr instance, const std::vector<std::uint8_t>& bytes);
std::string DumpScriptFieldTree(ScriptingObjectPtr instance);
void RemapScriptFields(ScriptingObjectPtr instance, GenerateIDFunctor& functor, bool readBack);

// Little-endian stream built by hand, the way the fields should be laid out.
class ExpectedBytes
{
public:
    ExpectedBytes& Int(std::int32_t v) { return Raw(&v, 4); }
    ExpectedBytes& Word(std::uint32_t v) { return Raw(&v, 4); }
    ExpectedBytes& Float(float v) { return Raw(&v, 4); }
    ExpectedBytes& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            Float(v);
        return *this;
    }
    ExpectedBytes& Double(double v) { return Raw(&v, 8); }
    ExpectedBytes& Byte(std::uint8_t v) { return Raw(&v, 1); }
    // Pads with zeros to a multiple of four counted from the start of the stream: after five bytes
    // it adds three, after eight none.
    ExpectedBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // The length counts the text's bytes without terminator or padding: from an aligned start
    // "abcde" takes 4 + 5 + 3 = 12 bytes.
    ExpectedBytes& String(const std::string& text)
    {
        Int(static_cast<std::int32_t>(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    ExpectedBytes& Reference(std::int32_t instanceID) { return Int(instanceID).Int(0); }
    ExpectedBytes& Bytes(const std::vector<std::uint8_t>& bytes) { return Raw(bytes.data(), bytes.size()); }
    const std::vector<std::uint8_t>& Get() const { return m_Bytes; }

private:
    // Copies the value's bytes as they lie in memory, so the numbers come out little-endian
    // because the host is.
    ExpectedBytes& Raw(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace scripting_test
} // namespace Orvex
