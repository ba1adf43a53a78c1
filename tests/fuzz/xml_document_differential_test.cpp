// Our XML reader against the library reader on every XML text the project
// has (the shipped data, the generated frame lists, the fixtures and every
// kept fuzz input) and on texts that reach the readers' corners.
#include "XmlDifferential.hpp"

#include "engine/FileUtils.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(XmlDocumentDifferential, AgreesOnEveryFileOfTheProject)
{
    int compared = 0;
    for (const fs::path& root : {fs::path(CB_SOURCE_ROOT) / "assets", fs::path(CB_SOURCE_ROOT) / "tests",
                                fs::path(CB_BUILD_ASSETS)}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            const bool corpus = entry.path().string().find("/fuzz/") != std::string::npos;
            if (!entry.is_regular_file() || (!corpus && extension != ".xml" && extension != ".plist"))
                continue;
            const engine::FileRead read = engine::readFile(entry.path().string());
            ASSERT_TRUE(read.data) << entry.path() << " " << read.describe();
            EXPECT_EQ(cbfuzz::xmlDifference(*read.data), "") << entry.path();
            ++compared;
        }
    }
    EXPECT_GT(compared, 40);
}

// Each text reaches a rule where a reader could easily part from the other.
TEST(XmlDocumentDifferential, AgreesOnTheCorners)
{
    const char* const texts[] = {
        // White space in text, attribute values and CDATA.
        "<a>  one \t two\n\n three  </a>",
        "<a v=' x  y\t'> <![CDATA[  kept   as is ]]> </a>",
        "<a>x<b/>  y  <c>z</c>\n</a>",
        // References: named, decimal, hex, unknown names and blanks made by them.
        "<a v=\"&lt;&gt;&amp;&quot;&apos;\">&amp; &bogus; & tail</a>",
        "<a>&#65;&#x42;&#x6c;&#233;&#x4E2D;&#128512;</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>&#233;&#x4E2D;&#128512;&#4294967361;</a>",
        "<?xml version=\"1.0\" encoding=\"latin1\"?><a>&#233;&#321;</a>",
        "<?xml version=\"1.0\"?><a>&#233;</a>",
        "<a>&#32;</a><b>&#32;x&#32;</b><c>&#10;&#9;</c><d>&</d>",
        // Declarations: parts in any case and order, unknown parts, late ones.
        "<?XML Version=\"2\" STANDALONE='yes' other=\"x\" encoding=\"utf8\"?><a/>",
        "<!-- first --><?xml version=\"1.0\" encoding=\"UTF-8\"?><a>&#233;</a>",
        "<a/><?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml version=\"&#49;.0\"?><a/>",
        // Byte-order marks at the start and between nodes.
        "\xEF\xBB\xBF<a>\xEF\xBB\xBF x</a>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<a/>\xEF\xBB\xBF<b/>",
        "<?xml version=\"1.0\"?>\xEF\xBB\xBF<a>\xEF\xBB\xBF<b/></a>",
        // Other markup.
        "<!DOCTYPE a [ x ]><?pi stuff?><a><!--c--><!----><?php x?><!x></a>",
        "<a/><![CDATA[ after ]]><!-- end -->",
        // What stops the reading: text at the top level, a second root.
        "<a/>trailing words <b/>",
        "<a/><b/><c/>",
        // Places: tabs, line ends, multi-byte characters before a node.
        "<a>\n\t<b\tv='1'\n\t  w = \"2\"/>\n\t\t<c/>\xC3\xA9\xE4\xB8\xAD<d/></a>",
        "<a>\r\n<b/>\n\r<c/>\r<d/></a>",
        "\xEF\xBB\xBF<a>\t\xC3\xA9<b/></a>",
        // Faults: every error the reader can report, and where.
        "<a>",
        "<a></b>",
        "<a></a ",
        "<a></ab>",
        "<a v='1' v='2'/>",
        "<a v='1'",
        "<a>text",
        "<a><!-- c -->   ",
        "   ",
        "<!-- only a comment -->",
        "<a><b></a></b>",
        "<a>\n  <b>\n    <c v=\"1\" v=\"1\"/>\n</b></a>",
        "<a><![CDATA[ unended",
    };
    for (const char* text : texts)
        EXPECT_EQ(cbfuzz::xmlDifference(text), "") << text;
}

} // namespace
