/*
 * Checks how the player's record becomes an XML document, then enciphered text, and is read back.
 * Most tests write a document by hand, encipher it, load it into a fresh PlayerDataVO and compare
 * both the values and the log. The LogCapture has to exist before the load whose lines it is to
 * hold. Two kinds of trouble are kept apart: a bad value is replaced on its own and the load still
 * succeeds, while a document that cannot be read fails the load and leaves all the defaults.
 */
#include "data/player_data_vo.h"

#include <gtest/gtest.h>

#include "data/simple_aes.h"
#include "engine/log/log.h"
#include "shell/app_configuration_script.h"

namespace game {
namespace {

using General = PlayerDataVO::General;

// ToXmlText must match this character for character, so the order of the elements, the capital in
// "False" and the short number format (83.27f as "83.27") are all part of the format.
// soundsEnabled has no element.
constexpr std::string_view kReachedScreen4 =
    "<root><general><dbVersion>1</dbVersion><isFirstTime>False</isFirstTime>"
    "<musicVolume>1</musicVolume><totalGameTimePlayed>83.27</totalGameTimePlayed>"
    "<lastScreenPlayed>4</lastScreenPlayed><soundsVolume>1</soundsVolume></general></root>";

// Uses the pass phrase that LoadFromString deciphers with, so that a handwritten document gets as
// far as the XML reader.
std::string Encipher(std::string_view document) {
    return SimpleAES::EncryptStringAES(document, AppConfigurationScript::SCREEN_SIZE_MAX);
}

// Leaves out dbVersion unless the caller passes it; a load succeeds without it.
std::string Document(std::string_view generalChildren) {
    return "<root><general>" + std::string(generalChildren) + "</general></root>";
}

// Leaves out the "Data loaded" line, which is logged at another level.
std::vector<std::string> Warnings(const engine::LogCapture& capture) {
    return capture.texts(engine::LogLevel::Warning);
}

TEST(PlayerDataVO, StartsWithTheDefaults) {
    const PlayerDataVO data;
    EXPECT_TRUE(data.general.isFirstTime);
    EXPECT_TRUE(data.general.soundsEnabled);
    EXPECT_EQ(data.general.musicVolume, 1.0f);
    EXPECT_EQ(data.general.totalGameTimePlayed, 0.0f);
    // -1 means no progress; 0 is already a real screen.
    EXPECT_EQ(data.general.lastScreenPlayed, -1);
    EXPECT_EQ(data.general.soundsVolume, 1.0f);
}

TEST(PlayerDataVO, WritesTheSaveDocumentOnOneLine) {
    PlayerDataVO data;
    EXPECT_EQ(data.ToXmlText(),
              "<root><general><dbVersion>1</dbVersion><isFirstTime>True</isFirstTime>"
              "<musicVolume>1</musicVolume><totalGameTimePlayed>0</totalGameTimePlayed>"
              "<lastScreenPlayed>-1</lastScreenPlayed><soundsVolume>1</soundsVolume>"
              "</general></root>");
    data.general.isFirstTime = false;
    data.general.totalGameTimePlayed = 83.27f;
    data.general.lastScreenPlayed = 4;
    data.general.soundsEnabled = false;  // never written
    EXPECT_EQ(data.ToXmlText(), kReachedScreen4);
    EXPECT_EQ(SimpleAES::DecryptStringAES(data.ConvertToXMLStr(),
                                          AppConfigurationScript::SCREEN_SIZE_MAX),
              kReachedScreen4);
}

TEST(PlayerDataVO, RoundTripsEverySavedValue) {
    // The values are isFirstTime, soundsEnabled, musicVolume, totalGameTimePlayed,
    // lastScreenPlayed and soundsVolume. They cover the first and last screen, no progress, and
    // floats that are large, tiny or need many digits to come back equal. All lie within their
    // ranges, since a replaced value would add a warning to the log compared below.
    const General records[] = {
        {false, false, 0.35f, 99999.99f, 13, 0.8f},
        {true, true, 0.0f, 1.5e7f, 0, 1e-5f},
        {false, true, 1.0f, 0.01f, -1, 0.123456f},
    };
    for (const General& record : records) {
        PlayerDataVO written;
        written.general = record;
        PlayerDataVO read;
        engine::LogCapture capture;
        ASSERT_TRUE(read.LoadFromString(written.ConvertToXMLStr()));
        General expected = record;
        expected.soundsEnabled = true;  // not saved: back to its default
        EXPECT_EQ(read.general, expected) << written.ToXmlText();
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Data loaded"});
    }
}

TEST(PlayerDataVO, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
    struct Case {
        std::string document;
        General expected;
    };
    const General defaults;
    // An absent element keeps its default, but one that is present and unreadable does not: "yes"
    // makes isFirstTime false although the default is true, and "loud" makes the volume 0 although
    // the default is 1. Lower-case "true" is accepted, spaces around a number are ignored, and
    // neither an unknown element nor a bad dbVersion disturbs the rest.
    const Case cases[] = {
        {Document(
             "<isFirstTime>False</isFirstTime><musicVolume>0.5</musicVolume>"
             "<totalGameTimePlayed>12.5</totalGameTimePlayed><soundsVolume>0.25</soundsVolume>"),
         {false, true, 0.5f, 12.5f, -1, 0.25f}},
        {Document("<isFirstTime>true</isFirstTime>"), defaults},
        {Document("<isFirstTime>yes</isFirstTime>"), {false, true, 1, 0, -1, 1}},
        {Document("<musicVolume>loud</musicVolume>"), {true, true, 0, 0, -1, 1}},
        {Document("<dbVersion>banana</dbVersion><lastScreenPlayed>3</lastScreenPlayed>"),
         {true, true, 1, 0, 3, 1}},
        {Document("<extra>1</extra><lastScreenPlayed>2</lastScreenPlayed>"
                  "<lastScreenPlayed>5</lastScreenPlayed>"),
         {true, true, 1, 0, 2, 1}},  // the first of a name counts
        {"<root><other/><general>\n  <soundsVolume> 0.5 </soundsVolume>\n</general></root>",
         {true, true, 1, 0, -1, 0.5f}},
    };
    for (const Case& c : cases) {
        PlayerDataVO data;
        engine::LogCapture capture;
        EXPECT_TRUE(data.LoadFromString(Encipher(c.document)));
        EXPECT_EQ(data.general, c.expected) << c.document;
        EXPECT_TRUE(Warnings(capture).empty()) << c.document;
    }
}

TEST(PlayerDataVO, AScreenThatDoesNotExistCountsAsNoProgress) {
    // Screens run from 0 to 13, so 14 is the first one too many. The two extremes of int still
    // parse as numbers and are then turned down by the range check.
    const std::pair<std::string_view, int> cases[] = {
        {"-2", -1}, {"14", -1}, {"-2147483648", -1}, {"2147483647", -1},
        {"-1", -1}, {"0", 0},   {"13", 13},
    };
    for (const auto& [text, expected] : cases) {
        PlayerDataVO data;
        engine::LogCapture capture;
        data.LoadFromString(
            Encipher(Document("<lastScreenPlayed>" + std::string(text) + "</lastScreenPlayed>")));
        EXPECT_EQ(data.general.lastScreenPlayed, expected) << text;
        const bool warned = capture.Contains("Saved screen " + std::string(text) +
                                             " does not exist; starting without progress");
        // A saved "-1" is the ordinary mark of no progress and passes silently; any other text
        // that ends as -1 must have been warned about.
        EXPECT_EQ(warned, expected == -1 && text != "-1") << text;
        EXPECT_TRUE(capture.Contains("Data loaded"));
    }
}

// An edited index reads as 0 (the menu's first screen), but the player is told
// which text was passed over.
TEST(PlayerDataVO, AScreenIndexThatIsNoWholeNumberWarnsNamingIt) {
    // 2147483648 is one more than an int can hold, so it fails to parse and gives 0, whereas
    // 2147483647 in the test above parses and gives -1. Spaces around the digits and a plus sign
    // are accepted.
    const std::pair<std::string_view, int> cases[] = {
        {"5.5", 0}, {"1e3", 0},        {"0x5", 0}, {"x", 0},
        {"", 0},    {"2147483648", 0}, {" 7 ", 7}, {"+3", 3},
    };
    for (const auto& [text, expected] : cases) {
        PlayerDataVO data;
        engine::LogCapture capture;
        data.LoadFromString(
            Encipher(Document("<lastScreenPlayed>" + std::string(text) + "</lastScreenPlayed>")));
        EXPECT_EQ(data.general.lastScreenPlayed, expected) << text;
        // An expected 0 also means that a warning is expected, so a row with a plain "0" would not
        // fit this table.
        const std::vector<std::string> warned =
            expected == 0
                ? std::vector<std::string>{"Saved lastScreenPlayed '" + std::string(text) +
                                           "' is not a whole screen number; using 0"}
                : std::vector<std::string>{};
        EXPECT_EQ(Warnings(capture), warned) << text;
    }
}

// Volumes the sliders and the mixer cannot take, and play times that cannot
// be, are brought back with one warning naming the field.
TEST(PlayerDataVO, ValuesOutOfTheirRangeAreBroughtBackWithAWarning) {
    struct Case {
        std::string element;
        std::string text;
        float expected;
        std::string warning;  // "" for none
    };
    // Volumes are clamped to 0..1, with NaN going to 0. The warning shows the value after parsing:
    // "1.0000001" becomes the nearest float, 1.00000012, and "inf" is printed as Infinity. Play
    // time has no upper limit as long as it is finite, so 3.4e38, just below the largest float,
    // passes. "-0" equals 0 and is not taken as negative.
    const Case cases[] = {
        {"musicVolume", "7", 1, "Saved musicVolume 7 is outside 0..1; using 1"},
        {"soundsVolume", "-3", 0, "Saved soundsVolume -3 is outside 0..1; using 0"},
        {"musicVolume", "NaN", 0, "Saved musicVolume NaN is outside 0..1; using 0"},
        {"soundsVolume", "inf", 1, "Saved soundsVolume Infinity is outside 0..1; using 1"},
        {"musicVolume", "-Infinity", 0, "Saved musicVolume -Infinity is outside 0..1; using 0"},
        {"musicVolume", "1.0000001", 1, "Saved musicVolume 1.00000012 is outside 0..1; using 1"},
        {"soundsVolume", "0", 0, ""},
        {"soundsVolume", "1", 1, ""},
        {"musicVolume", "loud", 0, ""},  // text that does not parse is silence, as before
        {"totalGameTimePlayed", "-5", 0,
         "Saved totalGameTimePlayed -5 is not a play time; using 0"},
        {"totalGameTimePlayed", "nan", 0,
         "Saved totalGameTimePlayed NaN is not a play time; using 0"},
        {"totalGameTimePlayed", "Infinity", 0,
         "Saved totalGameTimePlayed Infinity is not a play time; using 0"},
        {"totalGameTimePlayed", "3.4e38", 3.4e38f, ""},
        {"totalGameTimePlayed", "-0", 0, ""},
    };
    for (const Case& c : cases) {
        PlayerDataVO data;
        engine::LogCapture capture;
        EXPECT_TRUE(data.LoadFromString(
            Encipher(Document("<" + c.element + ">" + c.text + "</" + c.element + ">"))));
        // Any element other than the two volumes is read as the play time, so a row for another
        // field needs its own branch here.
        const float value = c.element == "musicVolume"    ? data.general.musicVolume
                            : c.element == "soundsVolume" ? data.general.soundsVolume
                                                          : data.general.totalGameTimePlayed;
        EXPECT_EQ(value, c.expected) << c.element << " " << c.text;
        const std::vector<std::string> expected =
            c.warning.empty() ? std::vector<std::string>{} : std::vector{c.warning};
        EXPECT_EQ(Warnings(capture), expected) << c.element << " " << c.text;
        // What is written back is in range too.
        PlayerDataVO reread;
        // A second capture, started after the first load, so that the warning from that load is
        // not counted. A volume of 7 is saved again as 1 and draws no further warning.
        engine::LogCapture quiet;
        reread.LoadFromString(data.ConvertToXMLStr());
        EXPECT_TRUE(Warnings(quiet).empty()) << data.ToXmlText();
    }
}

TEST(PlayerDataVO, AnUnreadableDocumentWarnsAndKeepsTheDefaults) {
    // Each row fails at a different step. In the third, the opening tags and the "4" take 34
    // characters, so offset 36 is the name in "</general>", just after its "</". The last row is
    // passed in without enciphering because it must fail at the Base64 step, before any
    // deciphering.
    const std::pair<std::string, std::string> cases[] = {
        {Encipher("<general><lastScreenPlayed>4</lastScreenPlayed></general>"),
         "The save document has no \"root\" element"},
        {Encipher("<root><lastScreenPlayed>4</lastScreenPlayed></root>"),
         "The save document has no \"general\" element"},
        {Encipher("<root><general><lastScreenPlayed>4</general></root>"),
         "XML error: Start-end tags mismatch at offset 36"},
        {"not Base64", "Invalid Base64 text: length 10 is not a multiple of 4"},
    };
    for (const auto& [cipherText, message] : cases) {
        PlayerDataVO data;
        engine::LogCapture capture;
        EXPECT_FALSE(data.LoadFromString(cipherText));
        EXPECT_EQ(data.general, General{});
        // Compares the whole log, so a failed load must not report "Data loaded" as well.
        EXPECT_EQ(capture.texts(), std::vector<std::string>{
                                       "Error loading data, using default data (" + message + ")"});
    }
}

TEST(PlayerDataVO, AForeignPassPhraseWarnsAndKeepsTheDefaults) {
    PlayerDataVO data;
    engine::LogCapture capture;
    // The document itself is good and would load as screen 4; the pass phrase is the one thing
    // that differs.
    EXPECT_FALSE(data.LoadFromString(SimpleAES::EncryptStringAES(kReachedScreen4, "Other123")));
    EXPECT_EQ(data.general, General{});
    // Usually the padding check fails; now and then the garbage passes it and the XML fails.
    ASSERT_EQ(capture.texts().size(), 1u);
    EXPECT_TRUE(capture.texts()[0].starts_with("Error loading data, using default data ("));
}

}  // namespace
}  // namespace game
