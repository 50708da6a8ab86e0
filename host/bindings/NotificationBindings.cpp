// Internal calls of OrvexEngine.LocalNotification and NotificationServices.
// A managed notification's field holds its LocalNotificationHandle.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "host/notifications/Notifications.h"

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
LocalNotificationHandle* Handle(ScriptingObjectPtr self)
{
    return NativeHandleField<LocalNotificationHandle>(self);
}

MonoClass* CorlibClass(const char* nameSpace, const char* name)
{
    return mono_class_from_name(mono_get_corlib(), nameSpace, name);
}

ScriptingObjectPtr Box(MonoClass* klass, void* value)
{
    return mono_value_box(mono_domain_get(), klass, value);
}

// 2001-01-01 00:00:00 UTC in ticks of the class library's date.
constexpr std::int64_t kReferenceDateTicks = 631139040000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

ScriptingObjectPtr ToManagedDate(double sinceReferenceDate)
{
    MonoClass* klass = CorlibClass("System", "DateTime");
    MonoObject* date = mono_object_new(mono_domain_get(), klass);
    std::int64_t ticks = kReferenceDateTicks + static_cast<std::int64_t>(sinceReferenceDate * kTicksPerSecond);
    std::int32_t kind = 1; // UTC
    void* arguments[] = {&ticks, &kind};
    MonoMethodDesc* description = mono_method_desc_new(":.ctor(long,System.DateTimeKind)", false);
    MonoMethod* constructor = mono_method_desc_search_in_class(description, klass);
    mono_method_desc_free(description);
    if (constructor == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(constructor, mono_object_unbox(date), arguments, &exception);
    return exception == nullptr ? date : nullptr;
}

ScriptingObjectPtr ToManaged(const platform::PropertyListValue& value);

ScriptingObjectPtr NewCollection(MonoClass* klass)
{
    MonoObject* collection = mono_object_new(mono_domain_get(), klass);
    mono_runtime_object_init(collection);
    return collection;
}

void CallAdd(MonoObject* collection, int argumentCount, void** arguments)
{
    MonoMethod* add = mono_class_get_method_from_name(mono_object_get_class(collection), "Add", argumentCount);
    MonoObject* exception = nullptr;
    mono_runtime_invoke(add, collection, arguments, &exception);
}

// Dictionaries become Hashtables, arrays ArrayLists; a pair whose key or value converts to null is left out.
ScriptingObjectPtr ToManagedDictionary(const platform::PropertyListDictionary& entries)
{
    MonoObject* table = NewCollection(CorlibClass("System.Collections", "Hashtable"));
    for (const auto& [key, value] : entries)
    {
        MonoObject* managedValue = ToManaged(value);
        if (managedValue == nullptr)
            continue;
        void* arguments[] = {CreateScriptingStringFromStdString(key), managedValue};
        CallAdd(table, 2, arguments);
    }
    return table;
}

ScriptingObjectPtr ToManagedArray(const platform::PropertyListArray& items)
{
    MonoObject* list = NewCollection(CorlibClass("System.Collections", "ArrayList"));
    for (const platform::PropertyListValue& item : items)
        if (MonoObject* managed = ToManaged(item))
        {
            void* arguments[] = {managed};
            CallAdd(list, 1, arguments);
        }
    return list;
}

ScriptingObjectPtr ToManagedNumber(const platform::PropertyListNumber& number)
{
    const std::string& code = number.typeCode;
    if (code == "c" || code == "B")
    {
        MonoBoolean value = number.integer != 0;
        return Box(mono_get_boolean_class(), &value);
    }
    if (code == "f" || code == "d")
    {
        double value = number.real;
        return Box(mono_get_double_class(), &value);
    }
    if (code == "q" || code == "Q" || code == "l" || code == "L")
    {
        std::int64_t value = number.integer;
        return Box(mono_get_int64_class(), &value);
    }
    std::int32_t value = static_cast<std::int32_t>(number.integer);
    return Box(mono_get_int32_class(), &value);
}

ScriptingObjectPtr ToManaged(const platform::PropertyListValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value.value))
        return reinterpret_cast<ScriptingObjectPtr>(CreateScriptingStringFromStdString(*text));
    if (const auto* number = std::get_if<platform::PropertyListNumber>(&value.value))
        return ToManagedNumber(*number);
    if (const auto* date = std::get_if<platform::PropertyListDate>(&value.value))
        return ToManagedDate(date->sinceReferenceDate);
    if (const auto* data = std::get_if<std::vector<std::uint8_t>>(&value.value))
    {
        MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), data->size());
        if (!data->empty())
            std::memcpy(mono_array_addr_with_size(bytes, 1, 0), data->data(), data->size());
        return reinterpret_cast<ScriptingObjectPtr>(bytes);
    }
    if (const auto* array = std::get_if<std::shared_ptr<platform::PropertyListArray>>(&value.value))
        return *array != nullptr ? ToManagedArray(**array) : nullptr;
    if (const auto* dictionary = std::get_if<std::shared_ptr<platform::PropertyListDictionary>>(&value.value))
        return *dictionary != nullptr ? ToManagedDictionary(**dictionary) : nullptr;
    return nullptr;
}

ScriptingObjectPtr WrapNotification(LocalNotificationHandle* handle)
{
    MonoClass* klass = GetEngineScriptingClass("LocalNotification");
    ScriptingObjectPtr wrapper = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (wrapper == nullptr)
    {
        DestroyLocalNotification(*handle);
        delete handle;
        return nullptr;
    }
    NativeHandleField<LocalNotificationHandle>(wrapper) = handle;
    return wrapper;
}

LocalNotificationHandle* HandleOfArgument(ScriptingObjectPtr notification)
{
    if (notification == nullptr)
        RaiseNullException("The notification is null.");
    return Handle(notification);
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_InitWrapper(ScriptingObjectPtr self)
{
    NativeHandleField<LocalNotificationHandle>(self) = CreateLocalNotification();
}

// Also runs on the collector's finalizer thread: it touches only this handle.
ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_Destroy(ScriptingObjectPtr self)
{
    LocalNotificationHandle*& handle = NativeHandleField<LocalNotificationHandle>(self);
    if (handle == nullptr)
        return;
    DestroyLocalNotification(*handle);
    delete handle;
    handle = nullptr;
}

ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_SetFireDate(ScriptingObjectPtr self, double seconds)
{
    if (LocalNotificationHandle* handle = Handle(self))
        SetLocalNotificationFireDate(*handle, seconds);
}

ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_set_alertBody(ScriptingObjectPtr self, ScriptingStringPtr body)
{
    LocalNotificationHandle* handle = Handle(self);
    if (handle == nullptr)
        return;
    if (body == nullptr)
        SetLocalNotificationAlertBody(*handle, nullptr);
    else
        SetLocalNotificationAlertBody(*handle, ScriptingStringToStdString(body).c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_set_hasAction(ScriptingObjectPtr self, MonoBoolean hasAction)
{
    if (LocalNotificationHandle* handle = Handle(self))
        SetLocalNotificationHasAction(*handle, hasAction != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_LocalNotification_set_applicationIconBadgeNumber(ScriptingObjectPtr self,
                                                                                      std::int32_t badge)
{
    if (LocalNotificationHandle* handle = Handle(self))
        SetLocalNotificationBadgeNumber(*handle, badge);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_LocalNotification_get_userInfo(ScriptingObjectPtr self)
{
    const LocalNotificationHandle* handle = Handle(self);
    const platform::PropertyListValue* info = handle != nullptr ? GetLocalNotificationUserInfo(*handle) : nullptr;
    if (info == nullptr)
        return nullptr;
    const auto* dictionary = std::get_if<std::shared_ptr<platform::PropertyListDictionary>>(&info->value);
    if (dictionary == nullptr || *dictionary == nullptr)
        return ToManagedDictionary({});
    return ToManagedDictionary(**dictionary);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_NotificationServices_get_localNotificationCount()
{
    return GetReceivedLocalNotificationCount();
}

// A new managed notification owning a copy of the received one.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_NotificationServices_GetLocalNotification(std::int32_t index)
{
    if (index < 0 || index >= GetReceivedLocalNotificationCount())
        RaiseOrvexException("Index out of bounds.");
    return WrapNotification(CopyReceivedLocalNotification(index));
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_ScheduleLocalNotification(ScriptingObjectPtr notification)
{
    if (const LocalNotificationHandle* handle = HandleOfArgument(notification))
        ScheduleLocalNotification(*handle);
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_CancelLocalNotification(ScriptingObjectPtr notification)
{
    if (const LocalNotificationHandle* handle = HandleOfArgument(notification))
        CancelLocalNotification(*handle);
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_CancelAllLocalNotifications()
{
    CancelAllLocalNotifications();
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_ClearLocalNotifications()
{
    ClearReceivedLocalNotifications();
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_ClearRemoteNotifications()
{
    ClearReceivedRemoteNotifications();
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_RegisterForRemoteNotificationTypes(std::int32_t types)
{
    RegisterForRemoteNotifications(static_cast<std::uint32_t>(types));
}

ORVEX_INTERNAL_CALL void OrvexEngine_NotificationServices_UnregisterForRemoteNotifications()
{
    UnregisterForRemoteNotifications();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_NotificationServices_get_enabledRemoteNotificationTypes()
{
    return static_cast<std::int32_t>(GetEnabledRemoteNotificationTypes());
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_NotificationServices_get_deviceToken()
{
    const std::uint8_t* token = GetRemoteNotificationDeviceTokenBytes();
    if (token == nullptr)
        return nullptr;
    const int length = GetRemoteNotificationDeviceTokenLength();
    MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), static_cast<uintptr_t>(length));
    if (length > 0)
        std::memcpy(mono_array_addr_with_size(bytes, 1, 0), token, static_cast<size_t>(length));
    return bytes;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_NotificationServices_get_registrationError()
{
    const char* error = GetRemoteNotificationRegistrationError();
    return error != nullptr ? CreateScriptingString(error) : nullptr;
}

} // namespace Orvex
