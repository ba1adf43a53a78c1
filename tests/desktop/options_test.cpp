/*
 * Passes argument lists to parseOptions and checks the OptionsParse that comes back: options is
 * set when the list is accepted, and is empty when it is refused, with the reason in error. The
 * first test reads the parsed fields of accepted lists. The second walks a table that pairs each
 * refused list with its exact message, so rewording a message in the parser means changing its row
 * here.
 */
#include "Options.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(Options, ReadsEveryOption)
{
    // Mixes both spellings of a value, joined by "=" and given as the next argument. The "-7"
    // after --seed must be taken as its value although it starts with a dash.
    const OptionsParse parsed = parseOptions({"--headless", "--script", "s.txt", "--frames=30", "--dump-at", "5",
                                              "--dump-to", "d.json", "--assets", "a", "--data-dir=/tmp/x", "--seed",
                                              "-7", "--verbose", "--level", "6", "--record", "r.txt"});
    // Stops the test here on failure, because the next line dereferences options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_FALSE(o.autoplay);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.frames, 30u);
    EXPECT_EQ(o.dumpAt, 5u);
    EXPECT_EQ(o.dumpTo, "d.json");
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.level, 6);
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(parseOptions({"--level=1"}).options->level, 1);
    // Without --level the field tests false. No chosen level can be mistaken for that, since 0 is
    // refused.
    EXPECT_FALSE(parseOptions({}).options->level);
    EXPECT_TRUE(parseOptions({"--check-level", "level.xml"}).options);
    EXPECT_TRUE(parseOptions({"--headless", "--level", "2", "--autoplay"}).options->autoplay);
    // In the window the player leads the pilot to a battle.
    EXPECT_TRUE(parseOptions({"--autoplay"}).options->autoplay);
    EXPECT_TRUE(parseOptions({"--fullscreen"}).options->fullscreen);
    EXPECT_FALSE(parseOptions({}).options->renderer);
    EXPECT_EQ(parseOptions({"--renderer", "gl"}).options->renderer, engine_sdl::Renderer::Gl);
    EXPECT_EQ(parseOptions({"--renderer=software"}).options->renderer, engine_sdl::Renderer::Software);
    // Parsing goes on past --help, so a later unknown option still fails the whole list.
    EXPECT_FALSE(parseOptions({"--help", "--bogus-after-help-is-still-an-error"}).error.empty());
}

TEST(Options, RefusesBadInputWithOneLine)
{
    // The level rows sit just outside the range 1 to 6. -1 is refused earlier, as a bad number, so
    // it gets a different message from 0 and 7.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"stray"}, "unknown option 'stray' (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad number 'ten' for --frames"},
        {{"--frames", "-1"}, "bad number '-1' for --frames"},
        {{"--frames", "99999999999999999999999"}, "number '99999999999999999999999' for --frames is too large"},
        {{"--seed", "1x"}, "bad number '1x' for --seed"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--dump-at", "3"}, "--dump-at and --dump-to go together"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--headless", "--script="}, "an option was given an empty value"},
        {{"--record="}, "an option was given an empty value"},
        {{"--level", "0"}, "--level takes a level from 1 to 6, not 0"},
        {{"--level", "7"}, "--level takes a level from 1 to 6, not 7"},
        {{"--level", "-1"}, "bad number '-1' for --level"},
        {{"--level", "two"}, "bad number 'two' for --level"},
        {{"--headless", "--autoplay"}, "--autoplay needs --level N in a headless run"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs the window, not --headless"},
        {{"--renderer", "vulkan"}, "--renderer takes gl or software, not 'vulkan'"},
        {{"--headless", "--renderer", "gl"},
         "--renderer needs the window, not --headless (headless draws with the software renderer)"},
        {{"--headless", "--level", "1", "--autoplay", "--script", "s.txt"},
         "--autoplay and --script do not go together"},
    };
    for (const auto& c : cases) {
        const OptionsParse parsed = parseOptions(c.args);
        // The expected message labels the failing row, as the loop carries on after a mismatch.
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

} // namespace
} // namespace desktop
