// The one way the engine and the game load an XML file. The files in the
// writable folder can be edited or damaged by the user, and the XML reader
// misbehaves on some damaged input (reads past the end on a truncated UTF-8
// sequence, recurses without limit), so every file is checked before it is
// parsed: a size cap (while reading), no NUL bytes, valid UTF-8 and a
// nesting-depth cap that the reader can never exceed (the check refuses
// markup it cannot follow exactly the way the reader does).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class TiXmlDocument;

namespace engine {

struct XmlLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

// Why a text was refused, or empty when it is acceptable.
std::string checkXmlText(const std::string& text, const XmlLimits& limits = {});

// The document parsed from text when it passes the checks and parses;
// otherwise null, with why in problem. name is the document's name.
std::unique_ptr<TiXmlDocument> parseCheckedXml(const std::string& text, const std::string& name, std::string& problem,
                                               const XmlLimits& limits = {});

struct XmlLoad {
    std::unique_ptr<TiXmlDocument> document;
    // Why there is no document ("the file is missing", a refusal, a parse
    // error), for a message after the file's name.
    std::string problem;
    bool missing = false;
};

// The file read through the file services and parsed as parseCheckedXml.
XmlLoad readCheckedXml(const std::string& path, const XmlLimits& limits = {});

// The document of readCheckedXml; a refusal is logged once, naming the file
// and the reason (a missing file only at debug level).
std::unique_ptr<TiXmlDocument> loadCheckedXml(const std::string& path, const XmlLimits& limits = {});

} // namespace engine
