/*
 * Checks how a list of command-line words turns into an Options value, and how wrong lists are
 * refused. One test parses accepted lists and reads the resulting fields back; the other walks a
 * table of bad lists and compares the text of the UsageError that each must raise. The lists begin
 * at the first option or mode word, with no program name in front. Messages are compared whole, so
 * a change of wording in the parser has to be made in the table as well.
 */
#include <gtest/gtest.h>

#include "app/Cli.h"

using app::Options;
using app::ParseCommandLine;

// The first list holds options that can stand together; options that exclude each other, and the
// modes, get parses of their own.
TEST(CommandLine, ParsesTheDocumentedOptions) {
    Options o = ParseCommandLine({"--headless", "--scene", "Demo", "--frames", "90", "--seed", "7", "--data-dir", "/tmp/d",
                                  "--replay", "r.txt", "--record", "o.txt", "--dump-state", "s.json", "--screenshot",
                                  "s.png", "--bench"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Demo");
    // The dereference relies on the option having filled frames: a parse that left it unset would
    // give nothing valid to read.
    EXPECT_EQ(*o.frames, 90);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.replay, "r.txt");
    EXPECT_EQ(o.record, "o.txt");
    EXPECT_EQ(o.dumpState, "s.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.bench);
    // A separate parse, because --seconds beside the --frames 90 above would be refused as giving
    // both.
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--headless", "--seconds", "2.5"}).seconds, 2.5);
    Options p = ParseCommandLine({"prefs", "get", "archiveSign", "--data-dir", "d"});
    EXPECT_EQ(p.mode, Options::Mode::Prefs);
    // The words after the mode are kept in order, while --data-dir and its value are taken out,
    // which leaves get and archiveSign.
    EXPECT_EQ(p.command, (std::vector<std::string>{"get", "archiveSign"}));
    // The -5 begins with a dash yet stays a value; reading it as an option would make negative
    // numbers impossible to set.
    EXPECT_EQ(ParseCommandLine({"prefs", "set", "coins", "-5"}).command, (std::vector<std::string>{"set", "coins", "-5"}));
    EXPECT_EQ(ParseCommandLine({"prefs", "delete", "coins"}).command, (std::vector<std::string>{"delete", "coins"}));
    EXPECT_EQ(ParseCommandLine({"analytics", "summary"}).mode, Options::Mode::Analytics);
    EXPECT_FALSE(ParseCommandLine({"--headless", "--ads", "skip"}).watchAds);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--render", "--bench"}).render);
    Options ads = ParseCommandLine({"--headless", "--ad-fail", "high,normal-rewarded", "--ad-settings", "a.json"});
    // The comma separates the units and the dash does not, so normal-rewarded stays one entry.
    EXPECT_EQ(ads.failingAds, (std::vector<std::string>{"high", "normal-rewarded"}));
    EXPECT_EQ(ads.adSettings, "a.json");
    EXPECT_EQ(ParseCommandLine({"--headless", "--fight-form", "brawler"}).fightForm, "brawler");
    EXPECT_EQ(ParseCommandLine({"--headless", "--hero", "spider"}).hero, "spider");
    EXPECT_TRUE(ParseCommandLine({"--headless"}).effects);
    EXPECT_FALSE(ParseCommandLine({"--headless", "--no-effects"}).effects);
}

TEST(CommandLine, WrongOptionsAndValuesAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A value must be valid as a whole: 12x is refused despite its leading 12, and the long seed
    // is beyond 64 bits. The two spellings --help and -h count as one option, and the message
    // names the one that came second.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not \"0\""},
        {{"--frames", "12x"}, "--frames needs a whole number of at least 1, not \"12x\""},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds above 0, not \"-1\""},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, not \"nan\""},
        {{"--frames", "3", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--seed", "-4"}, "--seed needs a non-negative whole number (0 or more), not \"-4\""},
        {{"--seed", "99999999999999999999999"}, "--seed needs a non-negative whole number (0 or more), not \"99999999999999999999999\""},
        // Each option once: the second value would silently win.
        {{"--frames", "10", "--frames", "20"}, "--frames is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--help", "-h"}, "-h is given more than once"},
        {{"prefs", "list", "--data-dir", "a", "--data-dir", "b"}, "--data-dir is given more than once"},
        {{"prefs"}, "prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""},
        {{"prefs", "get"}, "prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""},
        {{"prefs", "set", "coins"}, "prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""},
        {{"prefs", "delete"}, "prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""},
        {{"prefs", "drop", "coins"}, "prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""},
        {{"prefs", "list", "--bogus"}, "unknown option '--bogus'"},
        {{"analytics", "dump"}, "analytics takes \"list\" or \"summary\""},
        {{"--ads", "maybe"}, "--ads takes \"watch\" or \"skip\", not \"maybe\""},
        {{"--ad-fail", "high,"}, "--ad-fail needs ad units separated by commas, not \"high,\""},
        {{"--ad-settings", ""}, "--ad-settings needs a file"},
        {{"--fight-form", "lane"}, "--fight-form takes \"arena\" or \"brawler\", not \"lane\""},
        {{"--hero", "Hulk"}, "--hero takes \"hulk\", \"iron\" or \"spider\", not \"Hulk\""},
    };
    for (const auto& c : cases) {
        try {
            ParseCommandLine(c.args);
            // Reached only when a bad list was accepted. Each case has at least one word, so
            // args[0] exists.
            ADD_FAILURE() << c.args[0];
        } catch (const app::UsageError& e) {
            EXPECT_EQ(e.message, c.message);
            // Guards the table too: an expected text with a line break could pass the comparison
            // above, but not this.
            EXPECT_EQ(e.message.find('\n'), std::string::npos);
        }
    }
}
