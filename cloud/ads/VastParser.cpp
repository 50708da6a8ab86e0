/*
 * Streams a VAST document through expat and gathers the wanted texts and attributes into a
 * multimap. The C callbacks get the Reader as user data and forward to it: an opening tag may
 * choose a key, text fills a buffer, and a closing tag stores the trimmed buffer under that key.
 * Flags for the wrapper, creative and linear parts are kept between calls, because whether an
 * element counts depends on where it stands.
 */
#include "cloud/ads/VastParser.h"

#include "cloud/framework/lang/Log.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/VideoPlayer";

// The value buffer grows with the text; a document far larger than any ad
// cannot make it grow without end.
constexpr std::size_t MAX_VALUE = 64 * 1024;

class Reader
{
public:
    void start(const std::string& name, const char** attributes)
    {
        // Stays set for the rest of the document. From here on VASTAdTagURI is collected and media
        // files are passed over.
        if (!m_isWrapper && name == "Wrapper")
            m_isWrapper = true;
        std::string key;
        if (name == "Impression" || (m_isWrapper && name == "VASTAdTagURI") || name == "Error")
            key = name;
        else if (name == "Creative")
            m_isCreative = true;
        if (m_isCreative && name == "Linear")
            m_isLinear = true;
        // Click, media and tracking elements count only inside a Linear of a Creative; the same
        // names elsewhere give no key.
        if (m_isLinear)
        {
            if (name == "ClickThrough" || name == "ClickTracking")
            {
                key = name;
            }
            else if (name == "MediaFile")
            {
                const std::string type = attribute(attributes, "type");
                if (!m_isWrapper && isSupportedVideoType(type))
                {
                    // The type and delivery are stored when the element opens, the address only
                    // when it closes with text in it, so the three keys can have different numbers
                    // of values.
                    result.emplace("type", type);
                    result.emplace("delivery", attribute(attributes, "delivery"));
                    key = name;
                }
            }
            else if (name == "Tracking")
            {
                // A tracking event cannot pose as a media file or a wrapper.
                key = attribute(attributes, "event");
                // A Tracking element without an event attribute has an empty key too, and its text
                // is not collected.
                if (key == "MediaFile" || key == "type" || key == "delivery" || key == "VASTAdTagURI")
                    key.clear();
            }
        }
        if (!key.empty())
        {
            m_key = key;
            m_value.clear();
            m_collecting = true;
        }
    }

    void end(const std::string& name)
    {
        // Acts on the first closing tag after a key was chosen, whichever element it closes, so
        // values come from elements without children.
        if (!m_key.empty())
        {
            // Addresses often stand on a line of their own: "\n  x \n" is stored as "x", and
            // blanks alone store nothing.
            const std::string value = trimmed(m_value);
            if (!value.empty())
                result.emplace(m_key, value);
        }
        m_key.clear();
        m_value.clear();
        m_collecting = false;
        if (m_isCreative && name == "Linear")
            m_isLinear = false;
        else if (name == "Creative")
            m_isCreative = false;
    }

    void characters(const char* text, int length)
    {
        // Expat may hand over one text in several pieces, so they are appended. A piece that would
        // take the buffer past 65536 bytes is dropped whole.
        if (m_collecting && m_value.size() + static_cast<std::size_t>(length) <= MAX_VALUE)
            m_value.append(text, static_cast<std::size_t>(length));
    }

    VastElements result;
    // Set by parseVast so that the entity handler, which gets only the Reader, can stop the parse.
    XML_Parser parser = nullptr;

private:
    static std::string attribute(const char** attributes, const char* name)
    {
        // Expat passes names and values in turn, ended by a null, hence the step of two.
        for (int i = 0; attributes && attributes[i]; i += 2)
            if (std::strcmp(attributes[i], name) == 0)
                return attributes[i + 1];
        return {};
    }

    static std::string trimmed(const std::string& text)
    {
        const char* blanks = " \t\r\n\v\f";
        const std::size_t first = text.find_first_not_of(blanks);
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(blanks) - first + 1);
    }

    std::string m_key;
    std::string m_value;
    bool m_collecting = false;
    bool m_isCreative = false;
    bool m_isLinear = false;
    bool m_isWrapper = false;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Reader*>(data)->start(name, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    static_cast<Reader*>(data)->end(name);
}

void XMLCALL onCharacters(void* data, const XML_Char* text, int length)
{
    static_cast<Reader*>(data)->characters(text, length);
}

// Internal entity declarations are refused outright, so a document cannot
// expand into more text than it brings.
void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*)
{
    // XML_FALSE stops for good instead of suspending, so XML_Parse returns an error, the loop in
    // parseVast ends and the values read so far are kept.
    XML_StopParser(static_cast<Reader*>(data)->parser, XML_FALSE);
}

} // namespace

bool isSupportedVideoType(const std::string& type)
{
    // The comparison is exact, so "video/MP4" is not accepted.
    return type == "video/mp4" || type == "video/m4v" || type == "video/quicktime";
}

std::string firstOf(const VastElements& elements, const std::string& key)
{
    const auto found = elements.find(key);
    return found != elements.end() ? found->second : std::string();
}

VastElements parseVast(const std::string& xml)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return {};
    Reader reader;
    reader.parser = parser;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetEntityDeclHandler(parser, onEntityDeclaration);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    // Fed in pieces: the parser counts lengths in int.
    constexpr std::size_t CHUNK = 1 << 20;
    XML_Status status = XML_STATUS_OK;
    std::size_t offset = 0;
    // The body runs at least once, so an empty document also reaches expat as a final piece and is
    // reported as an error. A document of 2.5 MiB goes in as 1, 1 and 0.5 MiB, with the last flag
    // on the third.
    do
    {
        const std::size_t length = std::min(CHUNK, xml.size() - offset);
        const bool last = offset + length == xml.size();
        status = XML_Parse(parser, xml.data() + offset, static_cast<int>(length), last ? XML_TRUE : XML_FALSE);
        offset += length;
    } while (status == XML_STATUS_OK && offset < xml.size());
    if (status == XML_STATUS_ERROR)
    {
        // The error code and line belong to the parser and must be read before it is freed.
        LANG_LOG(TAG, lang::log::ERROR, "Parse error: %s at line %lu", XML_ErrorString(XML_GetErrorCode(parser)),
                 static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
    }
    XML_ParserFree(parser);
    // A member of a local is not moved implicitly on return; without std::move the whole map would
    // be copied.
    return std::move(reader.result);
}

} // namespace tmv::ads
