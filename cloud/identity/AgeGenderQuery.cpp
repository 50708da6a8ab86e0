#include "cloud/identity/AgeGenderQuery.h"

#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/identity/loginui/AgeQueryScreen.h"

#include <map>

namespace tmv
{

namespace
{

void writeToRegistry(const std::string& dob, const std::string& gender)
{
    try
    {
        util::RegistryAccessor accessor;
        util::JSON& registry = accessor.getRegistry();
        util::JSON& id = registry["id"];
        if (!id.isObject())
            id = util::JSON(util::JSON::ObjectType());
        id["dob"] = util::JSON(dob);
        id["gender"] = util::JSON(gender);
    }
    catch (const std::exception& e)
    {
        lang::log::log("", __FILE__, "writeToRegistry", __LINE__, lang::log::WARNING,
                       "Failed to write to registry: %s", e.what());
    }
}

} // namespace

AgeGenderQuery::AgeGenderQuery(bool cancellable, const std::string& title)
    : m_screen(std::make_unique<loginui::AgeQueryScreen>())
{
    m_screen->setCancellable(cancellable);
    m_screen->setTitleText(title);
}

AgeGenderQuery::~AgeGenderQuery() = default;

void AgeGenderQuery::show(const Completed& onCompleted, const Cancelled& onCancelled)
{
    m_screen->present(
        [onCompleted](int age, const std::string& dob, int genderNumber)
        {
            const std::string gender = genderNumber == loginui::AgeQueryScreen::Female ? "female"
                                       : genderNumber == loginui::AgeQueryScreen::Male ? "male"
                                                                                       : "";
            std::map<std::string, std::string> parameters;
            if (age < 13)
            {
                parameters["dob_gender_birth_date"] = "";
                parameters["dob_gender_gender"] = "";
            }
            else
            {
                writeToRegistry(dob, gender);
                parameters["dob_gender_birth_date"] = dob;
                if (!gender.empty())
                    parameters["dob_gender_gender"] = gender;
            }
            lang::analytics::log("dob_gender_result", parameters);
            if (onCompleted)
                onCompleted(age, dob, gender);
        },
        [onCancelled]
        {
            lang::analytics::log("dob_gender_cancel", {});
            if (onCancelled)
                onCancelled();
        });
    lang::analytics::log("dob_gender_prompt", {});
}

} // namespace tmv
