#include "engine/Log.hpp"
#include "engine/XmlLoader.hpp"

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "cb-xml-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(m_path); }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Each level costs seven bytes, so nested(9) is 63 bytes long. The size matters where a test has a
// small byte limit as well as a depth limit.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

int elementDepth(const engine::XmlNode& node)
{
    int deepest = 0;
    for (const engine::XmlNode& child : node.children)
        deepest = std::max(deepest, elementDepth(child));
    return deepest + (node.isElement() ? 1 : 0);
}

// How deep the reader nests the elements of text, with room past any cap
// of these tests; nothing when it cannot read it.
std::optional<int> readerDepth(const std::string& text)
{
    const engine::XmlRead read = engine::readXml(text, 1000);
    if (!read.document)
        return std::nullopt;
    int deepest = 0;
    for (const engine::XmlNode& node : read.document->nodes)
        deepest = std::max(deepest, elementDepth(node));
    return deepest;
}

int countLines(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Mixes a byte-order mark, a comment and CDATA with tag-like text, references and a processing
// instruction. The real nesting is root, planes, group, e, so four levels are enough for it.
const std::string kDocument =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- waves <a><a> -->\n"
    "<root kind='demo'>\n"
    "  <planes><group id=\"1\" counts=\"2\"><e type=\"3\" position=\"10,20\"/><e note=\"a &amp; b &#x4E2D;\"/></group></planes>\n"
    "  <text><![CDATA[ <not><an><element> ]]> Grüße 中文 &lt;x&gt;</text>\n"
    "  <?pi value ?>\n"
    "</root>\n";

struct RefusalCase {
    const char* name;
    std::string text;
    const char* reason; // part of the expected reason
};

TEST(XmlCheck, RefusesDamagedText)
{
    const engine::XmlLimits small{64, 8};
    const std::vector<RefusalCase> cases = {
        {"empty", "", "empty"},
        {"oversized", "<a>" + std::string(100, 'x') + "</a>", "larger than 64"},
        {"NUL byte", std::string("<a>\0</a>", 8), "NUL"},
        {"zero-filled", std::string(40, '\0'), "NUL"},
        {"lead byte at the very end", "<a/>\xC3", "UTF-8"},
        {"three-byte sequence cut short", "<a/>\xE4\xB8", "UTF-8"},
        {"truncated sequence inside", "<a>\xE4\xB8</a>", "UTF-8"},
        {"overlong slash", "<a>\xC0\xAF</a>", "UTF-8"},
        {"overlong three bytes", "<a>\xE0\x80\xAF</a>", "UTF-8"},
        {"surrogate", "<a>\xED\xA0\x80</a>", "UTF-8"},
        {"above U+10FFFF", "<a>\xF4\x90\x80\x80</a>", "UTF-8"},
        {"lone continuation byte", "<a>\x80</a>", "UTF-8"},
        {"Latin-1 byte", "<a>caf\xE9</a>", "UTF-8"},
        {"nine levels", nested(9), "deeper than 8"},
        {"self-closing ninth level", nested(8).insert(24, "<b/>"), "deeper than 8"},
        {"byte-order mark inside a tag", "<a \xEF\xBB\xBF x='1'/>", "no name for an attribute at line 1"},
        {"reversed mark before a name",
         "<r><\xEF\xBF\xBE"
         "a></a></r>",
         "no name after '<' at line 1"},
        {"blank before a name", "<settings>< entry/></settings>", "no name after '<' at line 1"},
        {"reference running to a far ';'", "<a>&#x</a>x1;</a>", "incomplete character reference at line 1"},
        {"reference in a value", "<a b='&#12'/>", "incomplete character reference at line 1"},
        {"unquoted value", "<a b=1/>", "attribute value not in quotes"},
        {"unclosed value", "<a b='1/>", "without its closing quote"},
        {"declaration value with a blank", "<?xml version=\"1 \"?><a/>", "declaration value with a blank"},
        {"unclosed comment", "<a>\n<!-- </a>\n\n",
         "comment without its end: the file ends at line 3 before it is complete"},
        {"cut inside a value", "<a>\n<b c='1", "attribute value without its closing quote: the file ends at line 2"},
        {"end tag at the top", "</a><a/>", "end tag without an element"},
    };
    for (const RefusalCase& c : cases) {
        const std::string reason = engine::checkXmlText(c.text, small);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": got \"" << reason << "\"";
    }
}

TEST(XmlCheck, AcceptsWhatDoesNotNestTooDeep)
{
    const engine::XmlLimits small{4096, 3};
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"exactly at the cap", nested(3)},
        {"many self-closing tags at the cap", "<a><b><c/><c/><c/><c/></b></a>"},
        {"markup-like text inside comments, CDATA, values", "<a><!-- <b><b><b> --><![CDATA[<b><b><b>]]>"
                                                            "<b v='<b><b>' w=\"<c>\"></b></a>"},
        {"byte-order mark at the start", "\xEF\xBB\xBF" + nested(2)},
        {"four-byte character", "<a>\xF0\x9F\x98\x80</a>"},
    };
    EXPECT_EQ(engine::checkXmlText(kDocument, {4096, 4}), "");
    for (const auto& [name, text] : cases)
        EXPECT_EQ(engine::checkXmlText(text, small), "") << name;
}

TEST(XmlCheck, DeepNestingIsRefusedWithoutParsing)
{
    EXPECT_NE(engine::checkXmlText(nested(10000)).find("deeper than 64"), std::string::npos);
    EXPECT_EQ(engine::checkXmlText(nested(64)), "");
    // The reader skips a byte-order mark after '<' and reads the name behind
    // it; such tags once passed as text and let any depth through.
    EXPECT_EQ(engine::checkXmlText(std::string("<\xEF\xBB\xBF") + "a>" + nested(40000)), "no name after '<' at line 1");
}

// Each of these nests four deep in the reader although a naive scan sees at
// most three: the reader lets a character reference run to a far ';', reads
// quoted values inside "<?xml" and takes "<?pi" to its first '>'. Each is
// refused.
TEST(XmlCheck, RefusesWhatTheReaderNestsDeeperThanItLooks)
{
    const engine::XmlLimits limits{4096, 3};
    const std::vector<std::string> cases = {
        "<a>&#x</a>x1;<b><b><b></b></b></b></a>",           "<a>&#</a>#1;<b><b><b></b></b></b></a>",
        "<a b=\"&#x\"></a>x1;\"><b><b><b></b></b></b></a>", "<a><?xml version=\"></a>\" ?><b><b><b></b></b></b></a>",
        "<a><?pi > <b><b><b> ?></b></b></b></a>",
    };
    for (const std::string& text : cases) {
        ASSERT_EQ(readerDepth(text), 4) << text;
        EXPECT_NE(engine::checkXmlText(text, limits), "") << text;
    }
}

// The reader goes on through text the scanner might misjudge: character
// references that run to a far ';', declarations with quoted '>', end tags
// inside values. Whatever the scanner lets through must never nest deeper
// in the reader than the cap.
TEST(XmlCheck, NoAcceptedTextNestsDeeperInTheReader)
{
    // Tags and end tags come often, so many texts nest up to and past the cap.
    // clang-format off
    const std::vector<std::string> pieces = {
        "<a>", "<a>", "<a>", "</a>", "</a>", "<b>", "<b>", "</b>", "<a", "<b", ">", ">", "/>", " ", "=", "\"", "'",
        "x=\"", "x='", "&#x", "&#x", "&#", "x", "#", "1", ";", ";", "&amp;", "<!--", "-->", "<![CDATA[", "]]>",
        "<?xml", "<?pi", "?>", "<!", " version=\"", " encoding='", "</", "\xEF\xBB\xBF", "\xC3\xA4", "-", "\n",
        "<\xEF\xBB\xBF", "<\xEF\xBF\xBE", "< ", "<a/>", "<a x='1'/>", "\t", "\v",
    };
    // clang-format on
    const engine::XmlLimits limits{4096, 3};
    std::mt19937 random(20240611);
    int accepted = 0, atTheCap = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        const int length = 4 + int(random() % 40);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        if (!engine::checkXmlText(text, limits).empty())
            continue;
        ++accepted;
        // A text the reader refuses builds no tree at all.
        const int depth = readerDepth(text).value_or(0);
        atTheCap += depth == limits.maxDepth;
        ASSERT_LE(depth, limits.maxDepth) << "accepted: " << text;
    }
    // The check means something only if many texts pass it.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(atTheCap, 0);
}

// Texts the reader reads, nested to random depths around the cap and
// dressed in every kind of markup: the check passes exactly those that nest
// no deeper than the cap.
TEST(XmlCheck, PassesAReadableTextExactlyWhenItNestsWithinTheCap)
{
    const std::vector<std::string> dressing = {
        "x",          "&amp;",
        "&#x41;",     "&#66;",
        "<!-- > -->", "<![CDATA[ <a> ]]>",
        "<?pi > ?>",  "<e/>",
        "<e x='>'/>", "<e x=\"&#x3e;\"/>",
        " ",          "\n",
    };
    const engine::XmlLimits limits{4096, 4};
    std::mt19937 random(20270103);
    int within = 0, beyond = 0;
    for (int round = 0; round < 2000; ++round) {
        const int depth = 1 + int(random() % 6);
        std::string text = "<?xml version=\"1.0\"?>";
        for (int i = 0; i < depth; ++i)
            text += "<a k='" + std::to_string(i) + "'>" + dressing[random() % dressing.size()];
        for (int i = 0; i < depth; ++i)
            text += dressing[random() % dressing.size()] + "</a>";
        const std::optional<int> read = readerDepth(text);
        ASSERT_TRUE(read) << text;
        // An empty element among the dressing may stand one level deeper.
        const int nested = *read;
        const bool passes = engine::checkXmlText(text, limits).empty();
        EXPECT_EQ(passes, nested <= limits.maxDepth) << text;
        (nested <= limits.maxDepth ? within : beyond) += 1;
    }
    EXPECT_GT(within, 100);
    EXPECT_GT(beyond, 100);
}

TEST(XmlLoad, GoodFileParses)
{
    TempFolder folder;
    const auto document = engine::loadCheckedXml(folder.file("good.xml", kDocument));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->rootElement()->value, "root");
}

TEST(XmlLoad, LineEndsAreNormalised)
{
    TempFolder folder;
    const auto document = engine::loadCheckedXml(folder.file("crlf.xml", "<a>\r\n<b v='1'/>\r</a>"));
    ASSERT_TRUE(document);
    EXPECT_EQ(*document->rootElement()->firstChildElement("b")->attribute("v"), "1");
}

TEST(XmlLoad, MissingFileIsQuiet)
{
    TempFolder folder;
    engine::setLogLevel(engine::LogLevel::Debug);
    cbtest::LogCapture capture;
    EXPECT_FALSE(engine::loadCheckedXml(folder.path("absent.xml")));
    const std::string text = capture.text();
    engine::setLogLevel(engine::LogLevel::Info);
    EXPECT_NE(text.find("DEBUG"), std::string::npos);
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
}

TEST(XmlLoad, RefusalIsOneWarningNamingFileAndReason)
{
    TempFolder folder;
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"deep.xml", nested(10000), "deeper than 64"},
        {"nul.xml", std::string(64, '\0'), "NUL"},
        {"tail.xml", "<a/>\xE4", "UTF-8"},
        {"empty.xml", "", "empty"},
        {"broken.xml", "<a><b></a>", "line 1, column"},
        {"text.xml", "just words", "cannot parse"},
        {"comment.xml", "<!-- nothing else -->", "no root element"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        const std::string path = folder.file(name, bytes);
        cbtest::LogCapture capture;
        EXPECT_FALSE(engine::loadCheckedXml(path)) << name;
        const std::string text = capture.text();
        EXPECT_EQ(countLines(text, "\n"), 1) << text;
        EXPECT_NE(text.find("WARNING"), std::string::npos) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(reason), std::string::npos) << text;
    }
}

TEST(XmlLoad, OversizedFileIsRefusedBeforeItIsReadWhole)
{
    TempFolder folder;
    const std::string path = folder.file("big.xml", "<a>" + std::string(5000, 'x') + "</a>");
    cbtest::LogCapture capture;
    EXPECT_FALSE(engine::loadCheckedXml(path, {1024, 8}));
    EXPECT_NE(capture.text().find("larger than 1024 bytes"), std::string::npos);
}

// Every prefix of a valid file: refused or parsed, never a crash or a read
// past the end (the sanitizer build watches the reader).
TEST(XmlLoad, EveryTruncationIsSafe)
{
    TempFolder folder;
    const std::string path = folder.path("cut.xml");
    int parsed = 0;
    cbtest::LogCapture capture;
    for (std::size_t size = 0; size <= kDocument.size(); ++size) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kDocument.substr(0, size);
        parsed += engine::loadCheckedXml(path).has_value();
    }
    capture.text();
    // Only the whole file (and the whole file less its last line end) is complete.
    EXPECT_EQ(parsed, 2);
}

} // namespace
