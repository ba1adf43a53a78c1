/*
 * Pins down how the page address's query string becomes settings: values that parse are returned,
 * unknown names are ignored, and one bad value yields no query but an error naming it. The error
 * texts are compared whole, so rewording one means changing it here too.
 */
#include "PageQuery.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PageQuery, ReadsWhatTheAddressAsksForAndLeavesOtherNamesAlone)
{
    const web::PageQueryParse parsed = web::parsePageQuery("?level=6&seed=-42&autoplay=1&fast&frames=90&utm_source=x");
    ASSERT_TRUE(parsed.query) << parsed.error;
    const web::PageQuery& query = *parsed.query;
    EXPECT_EQ(query.level, 6);
    EXPECT_EQ(query.seed, -42);
    EXPECT_TRUE(query.autoplay);
    EXPECT_TRUE(query.fast);
    EXPECT_EQ(query.frames, 90u);

    // An empty string is a valid query with nothing set, not an error.
    const web::PageQueryParse empty = web::parsePageQuery("");
    ASSERT_TRUE(empty.query);
    EXPECT_FALSE(empty.query->level || empty.query->seed || empty.query->frames);
    EXPECT_FALSE(empty.query->autoplay || empty.query->fast);
    // The leading question mark may be absent, and the empty piece between two ampersands is
    // passed over.
    EXPECT_FALSE(web::parsePageQuery("autoplay=0&&fast=0").query->autoplay);
}

TEST(PageQuery, NamesWhatItCannotTake)
{
    // A name without "=" is reported as if its value were empty, and in the last case a good level
    // does not save the query from a bad fast.
    const std::pair<const char*, const char*> cases[] = {
        {"?level=0", "The address asks for level=0: level takes a level from 1 to 6."},
        {"?level=7", "The address asks for level=7: level takes a level from 1 to 6."},
        {"?level", "The address asks for level=: level takes a level from 1 to 6."},
        {"?seed=1.5", "The address asks for seed=1.5: seed takes a whole number."},
        {"?frames=-1", "The address asks for frames=-1: frames takes a whole number of frames."},
        {"?autoplay=yes", "The address asks for autoplay=yes: autoplay takes 1 or 0."},
        {"?level=1&fast=2", "The address asks for fast=2: fast takes 1 or 0."},
    };
    for (const auto& [query, error] : cases) {
        const web::PageQueryParse parsed = web::parsePageQuery(query);
        EXPECT_FALSE(parsed.query) << query;
        EXPECT_EQ(parsed.error, error);
    }
}

} // namespace
