#include "tests/fake_cloud/ContentHost.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fakecloud
{

namespace
{

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

bool isBundle(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == ContentHost::BUNDLE_EXTENSION;
}

bool isPicture(const fs::directory_entry& entry, const char* extension)
{
    std::error_code error;
    return entry.is_regular_file(error) && !entry.is_symlink(error) && entry.path().extension() == extension;
}

} // namespace

int ContentHost::versionOf(const std::string& bytes)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<int>(crc % 1000000u) + 2;
}

ContentHost::ContentHost(FakeCloud& cloud, const std::string& prefix, const std::string& folder, int fileDelayMs,
                         Spoiler spoiler)
    : m_folder(folder), m_fileDelayMs(fileDelayMs), m_spoiler(std::move(spoiler))
{
    const std::string root = (prefix.empty() ? "" : "/" + prefix) + "/bundles/";
    nlohmann::json categories = nlohmann::json::object();
    std::error_code error;
    // The folder's own bundles and those one folder below it; nothing
    // deeper, and no link leads out of it.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    {
        if (isBundle(entry))
            m_places.push_back(entry.path().filename().string());
        else if (entry.is_directory(error) && !entry.is_symlink(error))
        {
            const std::string category = entry.path().filename().string();
            for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), error))
            {
                std::string bytes;
                if (!isBundle(inner) || inner.is_symlink(error) || !readFile(inner.path(), bytes))
                    continue;
                m_places.push_back(category + "/" + inner.path().filename().string());
                categories[category][inner.path().stem().string()] = {{"version", versionOf(bytes)}};
            }
        }
    }
    // The cards' pictures: served beside the bundles, not listed (the game
    // asks for a card's picture by its id, not through the manifest).
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder) / CARD_FOLDER, error))
        if (isPicture(entry, PICTURE_EXTENSION))
            m_pictures.push_back(std::string(CARD_FOLDER) + "/" + entry.path().filename().string());
    // The shared video's picture, which the sharing screen shows.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder) / SHARE_FOLDER, error))
        if (isPicture(entry, PICTURE_EXTENSION))
            m_pictures.push_back(std::string(SHARE_FOLDER) + "/" + entry.path().filename().string());
    // The events' pictures carry no extension: the game asks by the event's id.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder) / EVENT_FOLDER, error))
        if (isPicture(entry, ""))
            m_pictures.push_back(std::string(EVENT_FOLDER) + "/" + entry.path().filename().string());
    std::sort(m_places.begin(), m_places.end());
    std::sort(m_pictures.begin(), m_pictures.end());
    m_manifest = nlohmann::json{
        {"manifest", nlohmann::json::array({{{"version", 1}}})},
        {"bundles", nlohmann::json::object()},
        {"extras", nlohmann::json::object()},
        {"categories",
         categories}}.dump();
    cloud.handle("GET", root + "manifest.json",
                 [this](const ReceivedRequest&)
                 {
                     Answer answer;
                     answer.body = m_manifest;
                     if (m_spoiler)
                         m_spoiler(true, answer);
                     return answer;
                 });
    for (const std::string& place : m_places)
    {
        cloud.handle("GET", root + place, [this, place](const ReceivedRequest&) { return serve(place); });
        // The folder's own bundles are the game's shared ones, which its
        // loader asks for in the shared folder.
        if (place.find('/') == std::string::npos)
            cloud.handle("GET", root + SHARED_FOLDER + "/" + place,
                         [this, place](const ReceivedRequest&) { return serve(place); });
    }
    for (const std::string& place : m_pictures)
        cloud.handle("GET", root + place, [this, place](const ReceivedRequest&) { return servePicture(place); });
}

// Named by its bytes: the events' pictures carry no extension.
Answer ContentHost::servePicture(const std::string& place) const
{
    Answer answer = serveFile(place, "picture", "image/png");
    if (answer.status == 200 && answer.body.rfind("\xff\xd8\xff", 0) == 0)
        answer.contentType = "image/jpeg";
    return answer;
}

Answer ContentHost::serve(const std::string& place) const
{
    return serveFile(place, "bundle", "application/octet-stream");
}

// The file as it is now (404 once removed), through the spoiler when there is one.
Answer ContentHost::serveFile(const std::string& place, const std::string& what, const std::string& contentType) const
{
    std::string bytes;
    if (!readFile(fs::path(m_folder) / place, bytes))
        return json(404, {{"error", "no " + what + " " + place}});
    Answer answer;
    answer.body = std::move(bytes);
    answer.contentType = contentType;
    answer.delayMs = m_fileDelayMs;
    if (m_spoiler)
        m_spoiler(false, answer);
    return answer;
}

} // namespace fakecloud
