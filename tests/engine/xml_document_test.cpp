/*
 * Checks that the XML reader turns a text into the expected tree, values and places, and that it
 * refuses faulty or too deeply nested text. Tests of good text go through one helper that unwraps
 * the reader's result, while tests of refusals call the reader directly to look at its error. Rows
 * and columns count from one, and a fault without a place has zero for both.
 */
#include "engine/XmlDocument.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int kDepth = 64;

// On a refusal this records a test failure with the reader's description and returns an empty
// document, so a caller must still check the root before using it.
engine::XmlDocument read(const std::string& text)
{
    // Not const, so that the document can be moved out below.
    engine::XmlRead result = engine::readXml(text, kDepth);
    EXPECT_TRUE(result.document) << text << ": " << result.error.description;
    return result.document ? std::move(*result.document) : engine::XmlDocument{};
}

TEST(XmlDocument, BuildsTheTreeWithPlaces)
{
    const engine::XmlDocument document = read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<!-- levels -->\n"
                                              "<root a=\"1\" b='two'>\n"
                                              "\t<item id=\"7\"/>\n"
                                              "  <other>words</other>\n"
                                              "  <item id=\"8\"\n        x=\"y\"></item>\n"
                                              "</root>\n");
    // The line ends between the top-level items make no nodes, which leaves the declaration, the
    // comment and the root.
    ASSERT_EQ(document.nodes.size(), 3u);
    EXPECT_EQ(document.nodes[0].kind, engine::XmlNode::Kind::Declaration);
    EXPECT_EQ(document.nodes[0].declaration.encoding, "UTF-8");
    EXPECT_EQ(document.nodes[1].kind, engine::XmlNode::Kind::Comment);
    EXPECT_EQ(document.nodes[1].value, " levels ");

    const engine::XmlNode* root = document.rootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->value, "root");
    EXPECT_EQ(root->row, 3);
    ASSERT_EQ(root->attributes.size(), 2u);
    EXPECT_EQ(root->attributes[1].name, "b");
    EXPECT_EQ(*root->attribute("b"), "two");
    EXPECT_EQ(root->attribute("c"), nullptr);

    const auto items = root->childElements("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(*items[0]->attribute("id"), "7");
    // A tab counts to the next multiple of four.
    EXPECT_EQ(items[0]->column, 5);
    EXPECT_FALSE(items[0]->hasChildren());
    // An attribute has its own row: the second item starts on row 6, but its x stands after a line
    // end, on row 7.
    EXPECT_EQ(items[1]->attributes[1].row, 7);
    EXPECT_EQ(root->childElements().size(), 3u);
    EXPECT_EQ(root->firstChildElement("other")->children.at(0).value, "words");
    EXPECT_EQ(root->firstChildElement("missing"), nullptr);
}

// What an element holds, as the one text child's value ("" for none).
TEST(XmlDocument, ReadsTextAndReferences)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"<a>  one \t two\n three  </a>", "one two three"},
        {"<a><![CDATA[  kept  <as> is ]]></a>", "  kept  <as> is "},
        {"<a>&lt;&gt;&amp;&quot;&apos;</a>", "<>&\"'"},
        // An unknown reference loses its '&'.
        {"<a>&nbsp;x</a>", "nbsp;x"},
        // Text made only of blanks, written or referenced, is no node.
        {"<a> &#32;&#10; </a>", ""},
        // References are written in UTF-8 where the declaration says so or
        // names no encoding, and as their low byte otherwise.
        {"<?xml version=\"1.0\"?><a>&#233;&#x4E2D;</a>", "\xC3\xA9\xE4\xB8\xAD"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>&#233;</a>", "\xE9"},
        {"<a>&#65;&#x42;</a>", "AB"},
        // A reference to 0 ends the text, as it ended the old reader's.
        {"<a>x&#0;y</a>", "x"},
        {"\xEF\xBB\xBF<a>&#233;</a>", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        const engine::XmlDocument document = read(c.text);
        const engine::XmlNode* a = document.rootElement();
        ASSERT_NE(a, nullptr) << c.text;
        // Text made only of blanks leaves no child to index, so that case compares as "".
        EXPECT_EQ(a->hasChildren() ? a->children[0].value : "", c.value) << c.text;
    }
    // Unlike element text, an attribute value keeps its runs of blanks and its tab; only the
    // reference is replaced.
    const engine::XmlDocument values = read("<a v=\" x  &amp;\ty \"/>");
    EXPECT_EQ(*values.rootElement()->attribute("v"), " x  &\ty ");
}

TEST(XmlDocument, ReportsFaultsWithTheirPlace)
{
    struct Case {
        const char* text;
        const char* description;
        int row;
        int column;
    };
    // Places point at the offending piece: in the first case two blanks and "<b>" fill columns 1
    // to 5 of row 2, so the wrong end tag starts at column 6. In the second, the repeated v stands
    // at column 10.
    const Case cases[] = {
        {"<a>\n  <b></c>\n</a>", "Error reading end tag.", 2, 6},
        {"<a v='1' v='2'/>", "Error parsing Element.", 1, 10},
        {"<a>\n<b/ >", "Error: empty tag.", 2, 4},
        // Running out of text names no place.
        {"<a><b>", "Error reading Element value.", 0, 0},
        {"", "Error document empty.", 0, 0},
        {"  <!-- --> ", "", 0, 0},
    };
    for (const Case& c : cases) {
        const engine::XmlRead result = engine::readXml(c.text, kDepth);
        // An empty description marks a text that must be read: a lone comment is a document even
        // without a root element.
        if (*c.description == '\0') {
            EXPECT_TRUE(result.document) << c.text;
            continue;
        }
        ASSERT_FALSE(result.document) << c.text;
        EXPECT_EQ(result.error.description, c.description) << c.text;
        EXPECT_EQ(result.error.row, c.row) << c.text;
        EXPECT_EQ(result.error.column, c.column) << c.text;
    }
}

TEST(XmlDocument, StopsAtTheNestingCapAndTheFirstNul)
{
    std::string deep;
    for (int i = 0; i < 5; ++i)
        deep += "<a>";
    for (int i = 0; i < 5; ++i)
        deep += "</a>";
    // The cap is inclusive: five levels pass at 5 and fail at 4.
    EXPECT_TRUE(engine::readXml(deep, 5).document);
    EXPECT_FALSE(engine::readXml(deep, 4).document);
    // Never nested past the cap, however deep the text goes.
    std::string deeper;
    for (int i = 0; i < 200000; ++i)
        deeper += "<a>";
    const engine::XmlRead tooDeep = engine::readXml(deeper, 64);
    ASSERT_FALSE(tooDeep.document);
    // The 64 permitted tags of three characters fill columns 1 to 192, so the fault lies at 193,
    // where the 65th starts. Running out of text would have given column 0.
    EXPECT_EQ(tooDeep.error.column, 64 * 3 + 1);

    // The explicit length, 4 + 1 + 4 = 9, carries the NUL and "<b/>" into the string; without it
    // the string itself would end at the NUL and the reader would never meet one.
    const engine::XmlDocument cut = read(std::string("<a/>\0<b/>", 9));
    EXPECT_EQ(cut.nodes.size(), 1u);
}

} // namespace
