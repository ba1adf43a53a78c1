// The one way the engine and the game load an XML file. The files in the
// writable folder can be edited or damaged by the user, so every file is
// checked before it is read into a tree: a size cap (while reading), no NUL
// bytes, valid UTF-8 and a nesting-depth cap (the check refuses markup it
// cannot follow exactly the way the reader does).
#pragma once

#include "engine/XmlDocument.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct XmlLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

// Why a text was refused, or empty when it is acceptable.
std::string checkXmlText(const std::string& text, const XmlLimits& limits = {});

// The document read from text when it passes the checks and reads;
// otherwise nothing, with why in problem.
std::optional<XmlDocument> parseCheckedXml(const std::string& text, std::string& problem, const XmlLimits& limits = {});

struct XmlLoad {
    std::optional<XmlDocument> document;
    // Why there is no document ("the file is missing", a refusal, a parse
    // error), for a message after the file's name.
    std::string problem;
    bool missing = false;
};

// The file read through the file services and parsed as parseCheckedXml.
XmlLoad readCheckedXml(const std::string& path, const XmlLimits& limits = {});

// The document of readCheckedXml; a refusal is logged once, naming the file
// and the reason (a missing file only at debug level).
std::optional<XmlDocument> loadCheckedXml(const std::string& path, const XmlLimits& limits = {});

} // namespace engine
