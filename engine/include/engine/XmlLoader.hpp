// The one way the engine and the game load an XML file. The files in the
// writable folder can be edited or damaged by the user, and the XML reader
// misbehaves on some damaged input (reads past the end on a truncated UTF-8
// sequence, recurses without limit), so every file is checked before it is
// parsed: a size cap, no NUL bytes, valid UTF-8 and a nesting-depth cap.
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

// Why a file was refused, or empty when it is acceptable.
std::string checkXmlText(const std::string& text, const XmlLimits& limits = {});

// The parsed document, or null when the file is missing, fails the checks or
// does not parse; a refusal is logged once, naming the file and the reason.
std::unique_ptr<TiXmlDocument> loadCheckedXml(const std::string& path, const XmlLimits& limits = {});

} // namespace engine
