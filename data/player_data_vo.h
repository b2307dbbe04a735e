#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's progress and settings, and their save document:
// <root><general><dbVersion>…</dbVersion><isFirstTime>…</isFirstTime>
// <musicVolume>…</musicVolume><totalGameTimePlayed>…</totalGameTimePlayed>
// <lastScreenPlayed>…</lastScreenPlayed><soundsVolume>…</soundsVolume></general></root>
// on one line, enciphered with the build's pass phrase.
class PlayerDataVO {
  public:
    struct General {
        bool isFirstTime = true;
        bool soundsEnabled = true;  // not saved
        float musicVolume = 1;
        float totalGameTimePlayed = 0;
        std::int32_t lastScreenPlayed = -1;  // -1: no progress
        float soundsVolume = 1;

        bool operator==(const General&) const = default;
    };

    enum class LoadOutcome { NoSavedData, Loaded, Damaged };

    static constexpr std::int32_t kNoScreen = -1;
    static constexpr std::int32_t kLastScreen = 13;

    General general;

    // The save document in plain text, one line without declaration.
    std::string ToXmlText() const;
    // Reads a plain save document into `general`. Throws std::runtime_error for
    // malformed XML or a missing "root" or "general"; absent values keep theirs.
    void ReadXmlText(std::string_view text);

    // The enciphered save document, as Base64 text.
    std::string ConvertToXMLStr() const;
    // Deciphers and reads; on any failure writes the warning line, keeps the
    // values not yet read and returns false.
    bool LoadFromString(std::string_view XMLStrEnc);

    // The save file's round trip, for the game manager: no file is
    // NoSavedData; a file that cannot be read back, an empty one included, is
    // Damaged, with the warning line, and is kept aside at the next save.
    // Saving logs its own failures and never throws.
    LoadOutcome LoadFromStorage();
    void SaveToStorage() const;

  private:
    // Deciphers and reads; the failure's message, without logging it.
    std::optional<std::string> TryLoadFromString(std::string_view XMLStrEnc);
};

}  // namespace game
