// --help and the manual page come from one description: both name every
// option the parser takes, and each is well formed for where it is read.
#include "EngineTestSupport.hpp"
#include "Manual.hpp"
#include "Options.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

// Hyphens as the manual page writes them, so that they stay hyphens.
std::string inRoff(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

TEST(Manual, HelpAndManualPageNameEveryOptionTheParserTakes)
{
    const std::string help = helpText();
    const std::string page = manPage("1.2.3");
    for (const std::string& option : optionNames()) {
        if (option == "-h")
            continue;
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(page.find(inRoff(option)), std::string::npos) << option;
    }
    for (const char* text : {"confirm yes|no|none", "key NAME down|up", "count:CLASS", "xvfb-run", "SDL_VIDEODRIVER",
                             "settings.xml", "seed N", "setting KEY VALUE", "data FILE <<MARKER"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
        EXPECT_NE(page.find(inRoff(text)), std::string::npos) << text;
    }
}

TEST(Manual, HelpFitsATerminal)
{
    const std::vector<std::string> text = cbtest::lines(helpText());
    ASSERT_GT(text.size(), 40u);
    EXPECT_EQ(text[0], "Usage: cloudbreaker [OPTION]...");
    for (const std::string& line : text)
        EXPECT_LE(line.size(), 79u) << line;
}

// Section 6 with the version in its header, every section of the help as a
// heading, and no line that roff would take for a request by mistake.
TEST(Manual, ManualPageIsASectionSixPageWithEverySection)
{
    const std::string page = manPage("1.2.3");
    const std::vector<std::string> text = cbtest::lines(page);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], ".TH CLOUDBREAKER 6 \"\" \"Cloudbreaker 1.2.3\" \"Games\"");
    EXPECT_NE(page.find(".SH NAME\ncloudbreaker \\- "), std::string::npos);
    for (const char* heading :
         {".SH SYNOPSIS", ".SH DESCRIPTION", ".SH HOW TO PLAY", ".SH OPTIONS", ".SH OPTIONS FOR TESTS AND SCRIPTS",
          ".SH SCENARIO SCRIPTS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS"})
        EXPECT_NE(page.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
    const std::string requests[] = {".TH", ".SH", ".TP", ".B", ".PP"};
    for (const std::string& line : text) {
        if (line.empty() || (line[0] != '.' && line[0] != '\''))
            continue;
        bool known = false;
        for (const std::string& request : requests)
            known = known || line == request || line.rfind(request + " ", 0) == 0;
        EXPECT_TRUE(known) << line;
    }
}

} // namespace
} // namespace desktop
